#include "output/svgwriter.h"

#include "document/colourref.h"
#include "output/pngfile.h"
#include "render/vectordrawing.h"

#include <cmath>

namespace velunor {

namespace {

// Grid pixels are 0.02 mm; hundredths of them are far below anything a cutter or printer shows.
QByteArray num(double v, int decimals = 2)
{
    QByteArray s = QByteArray::number(v, 'f', decimals);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s == "-0" ? QByteArray("0") : s;
}

QByteArray pathData(const QPainterPath &path)
{
    QByteArray d;
    d.reserve(path.elementCount() * 16);
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (open)
                d += "Z";
            d += "M" + num(e.x) + " " + num(e.y);
            open = true;
            break;
        case QPainterPath::LineToElement:
            d += "L" + num(e.x) + " " + num(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element b = path.elementAt(i + 1), c = path.elementAt(i + 2);
            d += "C" + num(e.x) + " " + num(e.y) + " " + num(b.x) + " " + num(b.y) + " " + num(c.x) + " " + num(c.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (open)
        d += "Z";
    return d;
}

} // namespace

QByteArray vectorSvg(const VectorDrawing &drawing, double sealSizeMm, const QRectF &pageMm)
{
    const double kx = sealSizeMm > 0 ? drawing.size.width() / sealSizeMm : 0;
    const double ky = sealSizeMm > 0 ? drawing.size.height() / sealSizeMm : 0;
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "version=\"1.1\" width=\"" +
                     num(pageMm.width(), 4) + "mm\" height=\"" + num(pageMm.height(), 4) + "mm\" viewBox=\"" +
                     num(pageMm.left() * kx) + " " + num(pageMm.top() * ky) + " " + num(pageMm.width() * kx) + " " +
                     num(pageMm.height() * ky) + "\">\n<title>" + QStringLiteral("Печать").toUtf8() +
                     "</title>\n<desc>Velunor</desc>\n";
    for (const VectorPicture &p : drawing.underlays) {
        const QByteArray data = pngBytes(p.image).toBase64();
        if (data.isEmpty())
            continue;
        svg += "<image x=\"" + num(p.rect.x()) + "\" y=\"" + num(p.rect.y()) + "\" width=\"" + num(p.rect.width()) +
               "\" height=\"" + num(p.rect.height()) +
               "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," + data + "\"/>\n";
    }
    for (const VectorShape &s : drawing.shapes) {
        if (s.path.isEmpty())
            continue;
        const QRgb c = toQRgb(s.colour);
        svg += "<path fill=\"" + QColor(c).name().toLatin1() + "\" fill-rule=\"" +
               (s.path.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero") + "\" stroke=\"none\" d=\"" +
               pathData(s.path) + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace velunor
