// The RTF reader on any bytes; what it reads must write and read back to the same text.
#include "fuzzsupport.h"
#include "text/rtfcodec.h"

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
    QString error;
    const std::optional<RichText> text = readRtf(bytes, &error);
    if (!text)
        return 0;
    const QByteArray written = writeRtf(*text);
    const std::optional<RichText> again = readRtf(written, &error);
    if (!again)
        fuzz::mismatch("own RTF not readable", error);
    if (!(*again == *text))
        fuzz::mismatch("text changed", text->plainText().left(200));
    return 0;
}
