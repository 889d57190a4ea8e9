#include "output/dxfwriter.h"

#include "render/vectordrawing.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <dxflib/dl_dxf.h>
#include <memory>

namespace velunor {

namespace {

// A cubic Bézier curve as chords of equal parameter steps, as many as keep every chord within
// tol of the curve: with n steps the distance is at most 3/4 · d / n², d the larger second
// difference of the control points. A curve of a damaged design kilometres long still gets at
// most MaxChords.
void flattenCubic(QPolygonF &out, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tol)
{
    constexpr int MaxChords = 1024;
    const QPointF a = p0 - 2 * p1 + p2, b = p1 - 2 * p2 + p3;
    const double d = std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
    const double wanted = std::ceil(std::sqrt(0.75 * d / tol));
    const int n = std::isfinite(wanted) ? int(std::clamp(wanted, 1.0, double(MaxChords))) : 1;
    for (int k = 1; k <= n; ++k) {
        const double t = double(k) / n, u = 1 - t;
        out << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
}

// The path's outlines as closed polygons, curves flattened to tol; the fill rule is kept.
QPainterPath flattened(const QPainterPath &path, double tol)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    QPolygonF ring;
    const auto close = [&] {
        if (ring.size() >= 3) {
            out.addPolygon(ring);
            out.closeSubpath();
        }
        ring.clear();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            close();
            ring << QPointF(e);
            break;
        case QPainterPath::LineToElement:
            ring << QPointF(e);
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount() && !ring.isEmpty()) {
                flattenCubic(ring, ring.last(), QPointF(e), QPointF(path.elementAt(i + 1)),
                             QPointF(path.elementAt(i + 2)), tol);
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    close();
    return out;
}

// The union of paths, each under its own fill rule (cut-outs leave paths whose holes are told
// apart by the even-odd rule only), joined in pairs so that each join stays small.
QPainterPath unionOf(std::vector<QPainterPath> paths)
{
    if (paths.empty())
        return {};
    while (paths.size() > 1) {
        std::vector<QPainterPath> joined;
        joined.reserve((paths.size() + 1) / 2);
        for (size_t i = 0; i + 1 < paths.size(); i += 2)
            joined.push_back(paths[i].united(paths[i + 1]));
        if (paths.size() % 2)
            joined.push_back(std::move(paths.back()));
        paths = std::move(joined);
    }
    return paths.front().simplified();
}

double signedArea(const QPolygonF &ring)
{
    double twice = 0;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    return twice / 2;
}

// Outlines counter-clockwise and the holes in them clockwise (y upwards), as cutting programs
// that go by direction rather than by nesting expect. A ring's depth is the number of other
// rings round it; the rings do not cross, so one of its points tells.
void orientByNesting(QList<QPolygonF> &rings)
{
    std::vector<QRectF> bounds;
    bounds.reserve(size_t(rings.size()));
    for (const QPolygonF &ring : rings)
        bounds.push_back(ring.boundingRect());
    for (qsizetype i = 0; i < rings.size(); ++i) {
        const QPointF probe = rings[i].first();
        int depth = 0;
        for (qsizetype j = 0; j < rings.size(); ++j) {
            if (j != i && bounds[size_t(j)].contains(bounds[size_t(i)]) &&
                rings[j].containsPoint(probe, Qt::OddEvenFill))
                ++depth;
        }
        const bool outline = depth % 2 == 0;
        if ((signedArea(rings[i]) > 0) != outline)
            std::reverse(rings[i].begin(), rings[i].end());
    }
}

std::string layerName(uint32_t colour)
{
    return dxfLayerName(colour).toStdString();
}

int trueColour(uint32_t bgr)
{
    return int(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

} // namespace

QString dxfLayerName(uint32_t colour)
{
    return QStringLiteral("INK_%1").arg(trueColour(colour & 0xFFFFFF), 6, 16, QLatin1Char('0')).toUpper();
}

std::vector<DxfLayer> dxfLayers(const VectorDrawing &drawing, double sealSizeMm)
{
    std::vector<DxfLayer> layers;
    if (drawing.size.isEmpty() || !(sealSizeMm > 0))
        return layers;
    const double gridPerMm = drawing.size.width() / sealSizeMm;
    const double tol = DxfToleranceMm * gridPerMm;
    // Each colour's ink so far, without crossings; later drawing of another colour covers it.
    std::vector<std::pair<uint32_t, QPainterPath>> inks;
    size_t i = 0;
    const std::vector<VectorShape> &shapes = drawing.shapes;
    while (i < shapes.size()) {
        // A run of shapes of one colour is joined first: one union instead of one per shape.
        const uint32_t colour = shapes[i].colour & 0xFFFFFF;
        std::vector<QPainterPath> parts;
        for (; i < shapes.size() && (shapes[i].colour & 0xFFFFFF) == colour; ++i)
            parts.push_back(flattened(shapes[i].path, tol));
        const QPainterPath run = unionOf(std::move(parts));
        const QRectF runBounds = run.controlPointRect();
        bool found = false;
        for (auto &[c, ink] : inks) {
            if (c == colour) {
                ink = ink.united(run).simplified();
                found = true;
            } else if (ink.controlPointRect().intersects(runBounds)) {
                ink = ink.subtracted(run);
            }
        }
        if (!found)
            inks.emplace_back(colour, run);
    }
    for (const auto &[colour, ink] : inks) {
        DxfLayer layer;
        layer.colour = colour;
        for (QPolygonF ring : ink.toSubpathPolygons()) {
            if (ring.size() > 1 && ring.first() == ring.last())
                ring.removeLast();
            if (ring.size() < 3)
                continue;
            for (QPointF &p : ring)
                p = QPointF(p.x() / gridPerMm, sealSizeMm - p.y() / gridPerMm);
            layer.rings << ring;
        }
        orientByNesting(layer.rings);
        if (!layer.rings.isEmpty())
            layers.push_back(std::move(layer));
    }
    return layers;
}

void paintDxfPreview(QPainter &painter, const VectorDrawing &drawing, double sealSizeMm, int side)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Millimetres with y upwards onto the preview's pixels.
    painter.setTransform(QTransform(side / sealSizeMm, 0, 0, -side / sealSizeMm, 0, side));
    for (const DxfLayer &layer : dxfLayers(drawing, sealSizeMm)) {
        QPainterPath ink;
        ink.setFillRule(Qt::OddEvenFill);
        for (const QPolygonF &ring : layer.rings) {
            ink.addPolygon(ring);
            ink.closeSubpath();
        }
        const QColor colour(layer.colour & 0xFF, (layer.colour >> 8) & 0xFF, (layer.colour >> 16) & 0xFF);
        painter.fillPath(ink, QColor(colour.red(), colour.green(), colour.blue(), 60));
        painter.setPen(QPen(colour, 0));
        painter.drawPath(ink);
    }
    painter.restore();
}

QByteArray sealDxf(const VectorDrawing &drawing, double sealSizeMm, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = QStringLiteral("Не удалось подготовить DXF: ") + why;
        return QByteArray();
    };
    const std::vector<DxfLayer> layers = dxfLayers(drawing, sealSizeMm);
    // dxflib writes to a named file only.
    QTemporaryFile file;
    if (!file.open())
        return fail(file.errorString());
    file.close();
    const QByteArray name = QFile::encodeName(file.fileName());
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(name.constData(), DL_Codes::AC1015));
        if (!dw)
            return fail(QStringLiteral("нельзя открыть временный файл"));
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4);
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->dxfString(9, "$EXTMIN");
        dw->dxfReal(10, 0.0);
        dw->dxfReal(20, 0.0);
        dw->dxfReal(30, 0.0);
        dw->dxfString(9, "$EXTMAX");
        dw->dxfReal(10, sealSizeMm);
        dw->dxfReal(20, sealSizeMm);
        dw->dxfReal(30, 0.0);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        dw->tableLayers(int(layers.size()) + 1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
        for (const DxfLayer &layer : layers) {
            DL_Attributes attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0);
            attributes.setColor24(trueColour(layer.colour));
            dxf.writeLayer(*dw, DL_LayerData(layerName(layer.colour), 0), attributes);
        }
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        for (const char *block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(*dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*dw, block);
        }
        dw->sectionEnd();

        dw->sectionEntities();
        for (const DxfLayer &layer : layers) {
            const DL_Attributes attributes(layerName(layer.colour), 256, -1, "BYLAYER", 1.0);
            for (const QPolygonF &ring : layer.rings) {
                dxf.writePolyline(*dw, DL_PolylineData(int(ring.size()), 0, 0, 1), attributes);
                for (const QPointF &p : ring)
                    dxf.writeVertex(*dw, DL_VertexData(p.x(), p.y(), 0.0, 0.0));
                dxf.writePolylineEnd(*dw);
            }
        }
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    QFile back(file.fileName());
    if (!back.open(QIODevice::ReadOnly))
        return fail(back.errorString());
    const QByteArray bytes = back.readAll();
    if (bytes.isEmpty())
        return fail(QStringLiteral("файл пуст"));
    return bytes;
}

} // namespace velunor
