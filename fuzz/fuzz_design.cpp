// The design-file loader on any bytes; a design that loads must save, and load back to the
// same saved bytes.
#include "document/parameterfile.h"
#include "fuzzsupport.h"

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
    QString error;
    if (!readParameters(bytes, doc, &error)) {
        if (error.isEmpty())
            fuzz::mismatch("a refused file without a reason");
        return 0;
    }
    const QByteArray saved = writeParameters(doc, &error);
    if (saved.isEmpty())
        fuzz::mismatch("a loaded design does not save", error);
    SealDocument again;
    if (!readParameters(saved, again, &error))
        fuzz::mismatch("a saved design does not load", error);
    // Compared as saved bytes: a NaN read from the file is never equal to itself.
    if (writeParameters(again) != saved)
        fuzz::mismatch("the design changed on saving");
    return 0;
}
