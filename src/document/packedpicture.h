#pragma once
// A picture kept compressed in memory, for the undo steps of the seal raster: a 2800 × 2800
// raster is 15 MB as it is, and a seal is mostly one paper colour, so it packs to a small part
// of that. Unpacking gives back the same bytes.

#include <QByteArray>
#include <QImage>

namespace velunor {

class PackedPicture {
public:
    explicit PackedPicture(const QImage &image);

    QImage unpack() const;
    // What the packed picture costs in memory.
    qint64 bytes() const { return m_data.size(); }
    // Packing is deterministic: equal packs are equal pictures, told without unpacking.
    bool operator==(const PackedPicture &other) const
    {
        return m_size == other.m_size && m_format == other.m_format && m_data == other.m_data;
    }

private:
    QByteArray m_data;
    QSize m_size;
    QImage::Format m_format;
    qsizetype m_bytesPerLine;
};

} // namespace velunor
