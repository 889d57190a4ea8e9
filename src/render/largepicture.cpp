#include "render/largepicture.h"

#include "document/platform.h"

#include <limits>

namespace velunor {

QImage largePicture(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0 || format == QImage::Format_Invalid)
        return QImage();
    // Rows on 32-bit boundaries, as QImage lays out its own memory.
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((qsizetype(width) * depth + 31) >> 5) << 2;
    // Sizes no picture of the program comes near, refused before the allocator is asked (a checked
    // build stops at an impossible request instead of returning nothing).
    if (bytesPerLine > std::numeric_limits<int>::max() || bytesPerLine > std::numeric_limits<qsizetype>::max() / height)
        return QImage();
    void *buffer = allocateLargeBuffer(bytesPerLine * height);
    if (!buffer)
        return QImage();
    QImage picture(static_cast<uchar *>(buffer), width, height, bytesPerLine, format, freeLargeBuffer, buffer);
    if (picture.isNull()) // a refused picture does not take the memory over
        freeLargeBuffer(buffer);
    return picture;
}

} // namespace velunor
