#include "output/pngwriter.h"

#include <QImageWriter>
#include <array>
#include <vector>

namespace velunor {

namespace {

// The distinct colours of a picture in order of first appearance, up to 256, and each pixel's
// index among them.
class Palette {
public:
    // Index of the colour, added when new; -1 once there would be more than 256.
    int indexOf(QRgb colour)
    {
        const uint32_t slot = (colour * 2654435761u) >> 22; // 1024 slots
        for (uint32_t probe = slot;; probe = (probe + 1) & 1023) {
            if (m_slotIndex[probe] < 0) {
                if (m_colours.size() == 256)
                    return -1;
                m_slotIndex[probe] = int16_t(m_colours.size());
                m_colours.push_back(colour);
                return m_slotIndex[probe];
            }
            if (m_colours[size_t(m_slotIndex[probe])] == colour)
                return m_slotIndex[probe];
        }
    }
    const QList<QRgb> &colours() const { return m_colours; }

private:
    std::array<int16_t, 1024> m_slotIndex = filled();
    QList<QRgb> m_colours;
    static std::array<int16_t, 1024> filled()
    {
        std::array<int16_t, 1024> a;
        a.fill(-1);
        return a;
    }
};

} // namespace

QImage paletteForm(const QImage &image)
{
    if (image.format() != QImage::Format_RGB32)
        return image;
    const int w = image.width(), h = image.height();
    auto row = [&](int y) { return reinterpret_cast<const QRgb *>(image.constScanLine(y)); };

    // The colours first, without a copy: most seals have two, and their one-bit form is made
    // straight from the picture rather than through an eight-bit one four times its size.
    Palette palette;
    for (int y = 0; y < h; ++y) {
        const QRgb *in = row(y);
        QRgb last = 0;
        bool known = false;
        for (int x = 0; x < w; ++x) {
            // An opaque picture's alpha byte carries nothing.
            const QRgb colour = in[x] | 0xFF000000;
            if (colour != last || !known) {
                if (palette.indexOf(colour) < 0)
                    return image; // more than 256 colours
                last = colour;
                known = true;
            }
        }
    }
    QList<QRgb> colours = palette.colours();

    if (colours.size() > 2) {
        QImage indexed(w, h, QImage::Format_Indexed8);
        if (indexed.isNull())
            return image;
        for (int y = 0; y < h; ++y) {
            const QRgb *in = row(y);
            uchar *out = indexed.scanLine(y);
            QRgb last = 0;
            int lastIndex = -1;
            for (int x = 0; x < w; ++x) {
                const QRgb colour = in[x] | 0xFF000000;
                if (colour != last || lastIndex < 0) {
                    lastIndex = palette.indexOf(colour);
                    last = colour;
                }
                out[x] = uchar(lastIndex);
            }
        }
        indexed.setColorTable(colours);
        // The file keeps the picture's resolution (pHYs), so it opens at the seal's true size.
        indexed.setDotsPerMeterX(image.dotsPerMeterX());
        indexed.setDotsPerMeterY(image.dotsPerMeterY());
        return indexed;
    }

    // Two colours or one: a bit a pixel, most significant bit first; bit 1 is the second colour
    // met.
    QImage mono(w, h, QImage::Format_Mono);
    if (mono.isNull())
        return image;
    if (colours.size() < 2)
        colours.append(colours.isEmpty() ? qRgb(0, 0, 0) : colours.first());
    const QRgb one = colours[1];
    const bool twoColours = palette.colours().size() == 2;
    mono.setColorTable(colours);
    mono.setDotsPerMeterX(image.dotsPerMeterX());
    mono.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < h; ++y) {
        const QRgb *in = row(y);
        uchar *out = mono.scanLine(y);
        std::fill(out, out + mono.bytesPerLine(), uchar(0));
        if (!twoColours)
            continue;
        for (int x = 0; x < w; ++x)
            out[x >> 3] |= uchar(((in[x] | 0xFF000000) == one) << (7 - (x & 7)));
    }
    return mono;
}

bool writePng(const QImage &image, QIODevice &device)
{
    QImageWriter writer(&device, "png");
    return writer.write(paletteForm(image));
}

} // namespace velunor
