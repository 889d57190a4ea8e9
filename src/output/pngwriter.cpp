#include "output/pngwriter.h"

#include "output/pngfile.h"

#include <algorithm>
#include <array>
#include <utility>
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

// The picture's colours in order of first appearance; false when it has more than 256.
bool findColours(const QImage &image, Palette &palette)
{
    const int w = image.width(), h = image.height();
    if (w <= 0)
        return true;
    for (int y = 0; y < h; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // An opaque picture's alpha byte carries nothing.
        QRgb last = in[0] | 0xFF000000;
        if (palette.indexOf(last) < 0)
            return false;
        int x = 1;
        for (;;) {
            // Long runs of one colour are most of a seal: passed over eight pixels at a time.
            while (x + 8 <= w) {
                bool same = true;
                for (int k = 0; k < 8; ++k)
                    same &= (in[x + k] | 0xFF000000) == last;
                if (!same)
                    break;
                x += 8;
            }
            if (x >= w)
                break;
            const int end = std::min(x + 8, w);
            for (; x < end; ++x) {
                const QRgb colour = in[x] | 0xFF000000;
                if (colour != last) {
                    if (palette.indexOf(colour) < 0)
                        return false;
                    last = colour;
                }
            }
        }
    }
    return true;
}

// Each pixel's palette index, a byte a pixel, rows `stride` bytes apart from `out`. Rows and
// pixels go in order and no index is wider than its pixel, so `out` may be the picture's own
// memory: no index lands on a pixel not yet read.
void writeIndexes(const QImage &image, Palette &palette, uchar *out, qsizetype stride)
{
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y, out += stride) {
        const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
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
}

// The file keeps the picture's resolution (pHYs), so it opens at the seal's true size.
void keepResolution(QImage &form, const QImage &image)
{
    form.setDotsPerMeterX(image.dotsPerMeterX());
    form.setDotsPerMeterY(image.dotsPerMeterY());
}

// Two colours or one: a bit a pixel, most significant bit first; bit 1 is the second colour met.
// Writes each pixel's bit, rows `stride` bytes apart from `out`, and gives the two colours. A row
// of bits is written only after its pixels are read and is never wider than they are, so `out`
// may be the picture's own memory.
QList<QRgb> writeBits(const QImage &image, const Palette &palette, uchar *out, qsizetype stride)
{
    const int w = image.width(), h = image.height();
    QList<QRgb> two = palette.colours();
    const bool oneColour = two.size() < 2;
    if (oneColour)
        two.append(two.isEmpty() ? qRgb(0, 0, 0) : two.first());
    const QRgb one = two[1];
    for (int y = 0; y < h; ++y, out += stride) {
        if (oneColour) {
            std::fill(out, out + stride, uchar(0));
            continue;
        }
        const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Whole bytes of eight pixels, then the row's last few and its padding.
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            uint bits = 0;
            for (int k = 0; k < 8; ++k)
                bits = (bits << 1) | uint((in[x + k] | 0xFF000000) == one);
            out[x >> 3] = uchar(bits);
        }
        uint last = 0;
        for (int k = x; k < w; ++k)
            last |= uint((in[k] | 0xFF000000) == one) << (7 - (k & 7));
        std::fill(out + (x >> 3), out + stride, uchar(0));
        if (x < w)
            out[x >> 3] = uchar(last);
    }
    return two;
}

// Null when there is no memory for it.
QImage monoForm(const QImage &image, const Palette &palette)
{
    QImage mono(image.width(), image.height(), QImage::Format_Mono);
    if (mono.isNull())
        return mono;
    mono.setColorTable(writeBits(image, palette, mono.bits(), mono.bytesPerLine()));
    keepResolution(mono, image);
    return mono;
}

// A palette form whose pixels were written over the picture's own memory, which it keeps until
// it is gone.
QImage formOver(QImage &&picture, QImage::Format format, qsizetype stride, const QList<QRgb> &colours)
{
    const int w = picture.width(), h = picture.height();
    auto *owner = new QImage(std::move(picture));
    QImage form(
        owner->bits(), w, h, stride, format, [](void *info) { delete static_cast<QImage *>(info); }, owner);
    form.setColorTable(colours);
    keepResolution(form, *owner);
    return form;
}

} // namespace

QImage paletteForm(const QImage &image)
{
    if (image.format() != QImage::Format_RGB32)
        return image;
    // The colours first, without a copy: most seals have two, and their one-bit form is made
    // straight from the picture rather than through an eight-bit one four times its size.
    Palette palette;
    if (!findColours(image, palette))
        return image;
    if (palette.colours().size() <= 2) {
        const QImage mono = monoForm(image, palette);
        return mono.isNull() ? image : mono;
    }
    QImage indexed(image.width(), image.height(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return image;
    writeIndexes(image, palette, indexed.bits(), indexed.bytesPerLine());
    indexed.setColorTable(palette.colours());
    keepResolution(indexed, image);
    return indexed;
}

QImage paletteForm(QImage &&image)
{
    QImage picture = std::move(image);
    // A picture shared with others would first be copied whole: an eight-bit copy is smaller.
    if (picture.format() != QImage::Format_RGB32 || !picture.isDetached())
        return paletteForm(std::as_const(picture));
    Palette palette;
    if (!findColours(picture, palette))
        return picture;
    const int w = picture.width();
    if (palette.colours().size() <= 2) {
        const qsizetype stride = ((qsizetype(w) + 31) >> 5) << 2;
        const QList<QRgb> two = writeBits(picture, palette, picture.bits(), stride);
        return formOver(std::move(picture), QImage::Format_Mono, stride, two);
    }
    // Eight bits a pixel, likewise over the picture's own memory.
    const qsizetype stride = (qsizetype(w) + 3) & ~qsizetype(3);
    writeIndexes(picture, palette, picture.bits(), stride);
    return formOver(std::move(picture), QImage::Format_Indexed8, stride, palette.colours());
}

bool writePng(const QImage &image, QIODevice &device)
{
    return encodePng(paletteForm(image), device);
}

bool writePng(QImage &&image, QIODevice &device)
{
    return encodePng(paletteForm(std::move(image)), device);
}

} // namespace velunor
