#pragma once
// The seal as vector shapes: filled outlines in their colours, drawn in order over pictures
// that lie under the seal (the sub-picture). Coordinates are pixels of the grid the layout ran
// on (size × size); writers scale them to millimetres or points.

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <vector>

class QPainter;

namespace velunor {

struct VectorShape {
    uint32_t colour = 0; // 0x00BBGGRR
    QPainterPath path;   // non-zero winding
};

struct VectorPicture {
    QImage image; // ARGB32, paper made transparent
    QRectF rect;
};

struct VectorDrawing {
    QSizeF size;
    std::vector<VectorPicture> underlays;
    std::vector<VectorShape> shapes;

    // Paints everything with anti-aliasing in grid units (set the painter's transform first).
    void paint(QPainter &painter) const;
    // Number of path elements of all shapes (a measure of the file's size).
    qsizetype elementCount() const;
};

} // namespace velunor
