// The BMP reader on any bytes; what it reads must write and read back to the same pixels.
#include "fuzzsupport.h"
#include "output/bmpreader.h"
#include "output/bmpwriter.h"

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
    const std::optional<QImage> image = readBmp(bytes, &error);
    if (!image) {
        if (error.isEmpty())
            fuzz::mismatch("a refused picture without a reason");
        return 0;
    }
    const QByteArray written = writeBmp(*image);
    if (written.size() != bmpFileSize(*image))
        fuzz::mismatch("written size differs from bmpFileSize");
    const std::optional<QImage> again = readBmp(written, &error);
    if (!again)
        fuzz::mismatch("own BMP not readable", error);
    if (again->convertToFormat(QImage::Format_RGB32) != image->convertToFormat(QImage::Format_RGB32))
        fuzz::mismatch("pixels changed");
    return 0;
}
