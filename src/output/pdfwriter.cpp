#include "output/pdfwriter.h"

#include "document/colourref.h"

#include <QPainterPath>
#include <cmath>

namespace velunor {

namespace {

QByteArray num(double v)
{
    if (std::abs(v) < 5e-5)
        return "0";
    QByteArray s = QByteArray::number(v, 'f', 4);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

// zlib stream for FlateDecode (qCompress puts the length in front of it). Path operators,
// mostly digits, pack nearly as well at level 1 as at 6 in a third of the time; pictures keep 6.
QByteArray deflate(const QByteArray &data, int level = 6)
{
    return qCompress(data, level).mid(4);
}

QByteArray stream(const QByteArray &dict, const QByteArray &data)
{
    return "<<" + dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n" + data + "\nendstream";
}

} // namespace

PdfPage::PdfPage(QSizeF sizeMm) : m_sizeMm(sizeMm)
{
}

void PdfPage::drawVector(const VectorDrawing &drawing, const QRectF &targetMm)
{
    if (drawing.size.isEmpty())
        return;
    const double pageH = m_sizeMm.height() * PointsPerMm;
    const double kx = targetMm.width() * PointsPerMm / drawing.size.width();
    const double ky = targetMm.height() * PointsPerMm / drawing.size.height();
    const double x0 = targetMm.left() * PointsPerMm, y0 = pageH - targetMm.top() * PointsPerMm;

    for (const VectorPicture &p : drawing.underlays) {
        const QRectF r(targetMm.left() + p.rect.left() * targetMm.width() / drawing.size.width(),
                       targetMm.top() + p.rect.top() * targetMm.height() / drawing.size.height(),
                       p.rect.width() * targetMm.width() / drawing.size.width(),
                       p.rect.height() * targetMm.height() / drawing.size.height());
        drawImage(p.image, r);
    }
    // Grid units, y downward, mapped onto the page by one matrix.
    m_content += "q " + num(kx) + " 0 0 " + num(-ky) + " " + num(x0) + " " + num(y0) + " cm\n";
    for (const VectorShape &s : drawing.shapes) {
        const QRgb c = toQRgb(s.colour);
        m_content += num(qRed(c) / 255.0) + " " + num(qGreen(c) / 255.0) + " " + num(qBlue(c) / 255.0) + " rg\n";
        const QPainterPath &path = s.path;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                if (i > 0)
                    m_content += "h\n";
                m_content += num(e.x) + " " + num(e.y) + " m\n";
                break;
            case QPainterPath::LineToElement:
                m_content += num(e.x) + " " + num(e.y) + " l\n";
                break;
            case QPainterPath::CurveToElement: {
                const QPainterPath::Element b = path.elementAt(i + 1), d = path.elementAt(i + 2);
                m_content += num(e.x) + " " + num(e.y) + " " + num(b.x) + " " + num(b.y) + " " + num(d.x) + " " +
                             num(d.y) + " c\n";
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
        m_content += path.fillRule() == Qt::OddEvenFill ? "h f*\n" : "h f\n";
    }
    m_content += "Q\n";
}

void PdfPage::drawImage(const QImage &image, const QRectF &targetMm)
{
    if (image.isNull() || targetMm.isEmpty())
        return;
    const double pageH = m_sizeMm.height() * PointsPerMm;
    const double w = targetMm.width() * PointsPerMm, h = targetMm.height() * PointsPerMm;
    const double x = targetMm.left() * PointsPerMm, y = pageH - targetMm.bottom() * PointsPerMm;
    m_images.push_back(image);
    m_content += "q " + num(w) + " 0 0 " + num(h) + " " + num(x) + " " + num(y) + " cm /Im" +
                 QByteArray::number(m_images.size()) + " Do Q\n";
}

QByteArray PdfPage::toPdf() const
{
    // Objects: 1 catalog, 2 pages, 3 page, 4 content, 5 info, then each picture and its mask.
    std::vector<QByteArray> objects;
    const double w = m_sizeMm.width() * PointsPerMm, h = m_sizeMm.height() * PointsPerMm;
    QByteArray xobjects;
    std::vector<QByteArray> imageObjects;
    int next = 6;
    for (size_t i = 0; i < m_images.size(); ++i) {
        const QImage rgba = m_images[i].convertToFormat(QImage::Format_ARGB32);
        const int iw = rgba.width(), ih = rgba.height();
        QByteArray rgb, alpha;
        rgb.reserve(qsizetype(iw) * ih * 3);
        alpha.reserve(qsizetype(iw) * ih);
        bool opaque = true;
        for (int y = 0; y < ih; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(rgba.constScanLine(y));
            for (int x = 0; x < iw; ++x) {
                rgb.append(char(qRed(line[x])));
                rgb.append(char(qGreen(line[x])));
                rgb.append(char(qBlue(line[x])));
                alpha.append(char(qAlpha(line[x])));
                opaque = opaque && qAlpha(line[x]) == 255;
            }
        }
        const int imageObj = next++;
        QByteArray dict = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(iw) + " /Height " +
                          QByteArray::number(ih) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode";
        if (!opaque)
            dict += " /SMask " + QByteArray::number(imageObj + 1) + " 0 R";
        imageObjects.push_back(stream(dict, deflate(rgb)));
        if (!opaque) {
            ++next;
            imageObjects.push_back(stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(iw) +
                                              " /Height " + QByteArray::number(ih) +
                                              " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                                          deflate(alpha)));
        }
        xobjects += " /Im" + QByteArray::number(i + 1) + " " + QByteArray::number(imageObj) + " 0 R";
    }
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(w) + " " + num(h) +
                      "] /Resources << /XObject <<" + xobjects + " >> >> /Contents 4 0 R >>");
    objects.push_back(stream("/Filter /FlateDecode", deflate(m_content, 1)));
    objects.push_back("<< /Producer (Velunor) >>");
    for (QByteArray &o : imageObjects)
        objects.push_back(std::move(o));

    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace velunor
