#include "widgets/toolbaricons.h"

#include "document/colourref.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace velunor::toolbaricons {

namespace {
constexpr int Side = 20;

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(Side, Side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    draw(p);
    return QIcon(pm);
}

void sheet(QPainter &p)
{
    QPainterPath path;
    path.moveTo(4.5, 1.5);
    path.lineTo(12.5, 1.5);
    path.lineTo(16.5, 5.5);
    path.lineTo(16.5, 18.5);
    path.lineTo(4.5, 18.5);
    path.closeSubpath();
    p.fillPath(path, Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(12.5, 5.5), QPointF(16.5, 5.5));
}

void sealRing(QPainter &p, QPointF centre, double r, QColor colour)
{
    p.save();
    p.setPen(QPen(colour, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    p.drawEllipse(centre, r * 0.55, r * 0.55);
    p.restore();
}

void disk(QPainter &p)
{
    p.setBrush(QColor(70, 110, 170));
    p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 9, 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.5, 11.5, 9, 6));
}
} // namespace

QIcon newSeal()
{
    return drawn([](QPainter &p) {
        sheet(p);
        sealRing(p, {10.5, 11.5}, 4.5, QColor(30, 60, 200));
    });
}

QIcon openParameters()
{
    return drawn([](QPainter &p) {
        p.setBrush(QColor(235, 200, 90));
        p.drawRect(QRectF(1.5, 5.5, 15, 11));
        QPolygonF flap{{1.5, 16.5}, {5.5, 8.5}, {18.5, 8.5}, {16.5, 16.5}};
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(flap);
    });
}

QIcon saveParameters()
{
    return drawn([](QPainter &p) { disk(p); });
}

QIcon savePicture()
{
    return drawn([](QPainter &p) {
        disk(p);
        sealRing(p, {14, 14}, 4.5, QColor(200, 30, 30));
    });
}

QIcon print()
{
    return drawn([](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 1.5, 9, 7));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
    });
}

QIcon preview()
{
    return drawn([](QPainter &p) {
        sealRing(p, {8.5, 8.5}, 6.5, QColor(30, 60, 200));
        p.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13.5, 13.5), QPointF(18, 18));
    });
}

QIcon exportSeal()
{
    return QIcon::fromTheme(QStringLiteral("document-export"), QIcon(QStringLiteral(":/icons/export.svg")));
}

QIcon wordDocument()
{
    return QIcon::fromTheme(QStringLiteral("x-office-document"), QIcon(QStringLiteral(":/icons/worddocument.svg")));
}

QIcon inkColour(uint32_t colour)
{
    return drawn([colour](QPainter &p) {
        p.setBrush(toQColor(colour));
        p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
    });
}

} // namespace velunor::toolbaricons
