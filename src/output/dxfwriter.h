#pragma once
// DXF of the seal's vector drawing for cutting and engraving machines:
//   - millimetres ($INSUNITS 4, $MEASUREMENT 1), x to the right and y upwards from the lower
//     left corner of the seal's square, as the PDF page lies;
//   - one layer per ink colour ("INK_RRGGBB", with that true colour), holding what shows of
//     that colour once later drawing has covered earlier;
//   - each layer's ink as closed polylines (R2000 LWPOLYLINE) that do not cross, the ink being
//     what an odd number of them encloses: a band with white letters on it is its outer outline
//     with the letters' outlines inside, which cutting programs take as holes; outlines run
//     counter-clockwise and holes clockwise, for those that go by direction.
// Curves are flattened to chords at most DxfToleranceMm from the curve rather than written as
// splines: every CAM program reads closed polylines, several handle splines poorly or not in
// closed contours, and 0.005 mm is far below what a laser or cutter resolves.
// Pictures laid under the seal are raster images and are left out.

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace velunor {

struct VectorDrawing;

inline constexpr double DxfToleranceMm = 0.005;

struct DxfLayer {
    uint32_t colour = 0;    // 0x00BBGGRR
    QList<QPolygonF> rings; // in mm, y upwards, each closed (last point not repeated)
};

// The layers of the drawing, as sealDxf writes them.
std::vector<DxfLayer> dxfLayers(const VectorDrawing &drawing, double sealSizeMm);

// The layer's name for a colour.
QString dxfLayerName(uint32_t colour);

// The layers' outlines filled as a cutting program reads them (odd nesting is ink), for a
// preview side pixels square.
void paintDxfPreview(QPainter &painter, const VectorDrawing &drawing, double sealSizeMm, int side);

// The DXF file; empty with *error set (Russian) when it cannot be made.
QByteArray sealDxf(const VectorDrawing &drawing, double sealSizeMm, QString *error = nullptr);

} // namespace velunor
