#include "document/defaultpictures.h"

#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

namespace velunor {

QImage makeInkMask(int width, int height)
{
    QImage img(width, height, QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    img.fill(0);
    return img;
}

QImage defaultBandPicture()
{
    // Row y is black from column first to column last inclusive.
    static constexpr std::array<std::array<int, 2>, 20> rows{{
        {25, 25}, {24, 26}, {22, 28}, {21, 29}, {20, 30}, {18, 31}, {17, 33}, {16, 34}, {14, 35}, {13, 37},
        {12, 38}, {10, 39}, {9, 40},  {8, 42},  {6, 43},  {5, 44},  {4, 45},  {2, 47},  {1, 48},  {0, 49},
    }};
    QImage img = makeInkMask(50, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = rows[y][0]; x <= rows[y][1]; ++x)
            img.setPixel(x, y, 1);
    return img;
}

QImage defaultEmblem()
{
    constexpr int side = 400;
    constexpr double unit = side / 160.0;
    QImage canvas(side, side, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QPointF c(side / 2.0, side / 2.0);
        p.drawEllipse(c, 78.0 * unit, 78.0 * unit);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 70.0 * unit, 70.0 * unit);

        QPolygonF star;
        const double outer = 62 * unit, inner = outer * 0.382;
        for (int k = 0; k < 10; ++k) {
            const double r = (k % 2 == 0) ? outer : inner;
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        p.setBrush(Qt::black);
        p.drawPolygon(star);
    }
    return canvas.convertToFormat(QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, Qt::ThresholdDither);
}

} // namespace velunor
