#pragma once
// Drawing on a 32-bit seal picture with exact pixel rules and no anti-aliasing: a pixel is ink
// or it is not. Filled shapes take the brush colour and are outlined one pixel wide in the pen
// colour, so neighbouring cells overlap by their outlines and leave no seams.
//
// Picture bands draw close to a million tiny cells on a large raster, so the fills are a small
// scanline rasteriser of our own rather than a general painter.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <span>

namespace velunor {

enum class RasterOp {
    Copy,      // source replaces destination
    Whiteness, // destination becomes white
    And,       // destination := source AND destination, channel by channel
    Or,        // destination := source OR destination
};

class RasterCanvas {
public:
    // The image must be Format_RGB32 (or ARGB32); the canvas draws into it in place.
    explicit RasterCanvas(QImage &image);

    int width() const { return m_width; }
    int height() const { return m_height; }
    QImage &image() { return m_image; }

    // Colours are 0x00BBGGRR.
    void setPenColour(uint32_t bgr);
    void setBrushColour(uint32_t bgr);
    void setColour(uint32_t bgr)
    {
        setPenColour(bgr);
        setBrushColour(bgr);
    }

    void fill(uint32_t bgr);
    // Filled polygon (even-odd rule on pixel centres) with its outline in the pen colour.
    void polygon(std::span<const QPoint> points);
    void quad(QPoint p0, QPoint p1, QPoint p2, QPoint p3)
    {
        const QPoint pts[4] = {p0, p1, p2, p3};
        polygon(pts);
    }
    // Filled ellipse in the box [left, right) × [top, bottom): pixels whose centres lie inside.
    // An empty or inverted box draws nothing.
    void ellipse(int left, int top, int right, int bottom);
    // Line in the pen colour, end point excluded.
    void line(QPoint from, QPoint to);

    uint32_t pixel(int x, int y) const;        // 0x00BBGGRR; white outside the picture
    void setPixel(int x, int y, uint32_t bgr); // ignored outside the picture

    // Fills the 4-connected area of pixels that have the colour of (x, y) with the brush colour.
    void floodFill(int x, int y);

    // Stretches the whole of source into dest (left, top, width, height) with the raster op.
    // Shrinking combines the covered source pixels with AND, so a black-on-white mask keeps its
    // thin black lines.
    void stretch(const QImage &source, const QRect &dest, RasterOp op);

    // Stretches an ink mask into dest as stretch does, colours it (every stretched pixel ORed
    // with the colour, so black ink takes the colour and white stays white) and ANDs the result
    // onto the picture. One pass over the visible part of dest, without full-size temporaries.
    void stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr);

    // Sets the alpha byte of every pixel, as a stretch over the whole picture would.
    void makeOpaque();

private:
    template <typename Combine> void stretchWith(const QImage &source, const QRect &dest, Combine combine);

    void span(int y, int x0, int x1, QRgb colour);
    void plot(int x, int y, QRgb colour)
    {
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height))
            m_rows[qsizetype(y) * m_stride + x] = colour;
    }

    QImage &m_image;
    QRgb *m_rows;
    qsizetype m_stride;
    int m_width;
    int m_height;
    QRgb m_pen = 0xFF000000;
    QRgb m_brush = 0xFF000000;
};

// Ensures a picture can be drawn on: converts it to Format_RGB32 when needed.
void makeDrawable(QImage &image);

} // namespace velunor
