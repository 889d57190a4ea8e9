// Whatever design loads is exported to PDF and SVG, or refused with a message, within the time
// and memory limits of each input.
#include "document/parameterfile.h"
#include "fuzzsupport.h"
#include "output/sealexport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    velunor::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velunor;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    SealDocument doc;
    if (!readParameters(bytes, doc))
        return 0;
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
        ExportOptions options;
        options.format = format;
        QString error;
        const QByteArray file = exportSeal(doc, QImage(), options, &error);
        // Either a file or a reason, never neither.
        if (file.isEmpty() && error.isEmpty())
            __builtin_trap();
    }
    return 0;
}
