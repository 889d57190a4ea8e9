#include "document/packedpicture.h"

#include <cstring>

namespace velunor {

PackedPicture::PackedPicture(const QImage &image)
    : m_size(image.size()), m_format(image.format()), m_bytesPerLine(image.bytesPerLine())
{
    // The fastest level: a raster edit should not wait for its own undo step.
    m_data = qCompress(image.constBits(), image.sizeInBytes(), 1);
}

QImage PackedPicture::unpack() const
{
    QImage image(m_size, m_format);
    const QByteArray bits = qUncompress(m_data);
    if (image.isNull() || image.bytesPerLine() != m_bytesPerLine || bits.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bits.constData(), size_t(bits.size()));
    return image;
}

} // namespace velunor
