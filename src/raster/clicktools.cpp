/*
 * Helpers for the raster's click tools: tool names, mapping view clicks to raster points,
 * converting between colour bars and ink, flood fill, and correction lines drawn at random points
 * of a recorded stroke.
 */
#include "raster/clicktools.h"

#include "render/rastercanvas.h"

#include <algorithm>

namespace velunor {

namespace {
// clickToolText indexes this array by the tool's numeric value, and clickToolFromText reads Fill
// at 1 and Correction at 2. The array order must therefore follow the enumeration.
const QString ToolTexts[] = {QStringLiteral("Нет"), QStringLiteral("Заливка"), QStringLiteral("Коррекция")};
constexpr int ViewControlSize = 201;
} // namespace

ClickTool clickToolFromText(const QString &text)
{
    if (text == ToolTexts[1])
        return ClickTool::Fill;
    if (text == ToolTexts[2])
        return ClickTool::Correction;
    // Any unknown text, including an empty one, means no tool.
    return ClickTool::None;
}

QString clickToolText(ClickTool tool)
{
    return ToolTexts[int(tool)];
}

QPoint viewToRaster(QPoint view, bool zoomed, QPoint scroll, QSize raster)
{
    // When zoomed, the view shows the raster at one to one, offset by the scroll. Otherwise the
    // view square is scaled to the raster. Example: view x 100 on a raster 402 wide gives 100 ×
    // 402 / 201 = 200.
    if (zoomed)
        return view + scroll;
    // 64-bit products: a raster side times a view position never overflows.
    return QPoint(int(qint64(view.x()) * raster.width() / ViewControlSize),
                  int(qint64(view.y()) * raster.height() / ViewControlSize));
}

uint32_t inkColourFromBars(int red, int green, int blue)
{
    auto part = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    // Packed as 0x00BBGGRR after each bar is clamped to 0..255. Example: red 300, green 0, blue 1
    // gives 65536 + 255 = 65791.
    return part(blue) * 65536u + part(green) * 256u + part(red);
}

std::array<int, 3> barsFromInkColour(uint32_t colour)
{
    // The inverse of inkColourFromBars, returned as red, green, blue; the top byte is ignored.
    return {int(colour % 256), int((colour / 256) % 256), int((colour / 65536) % 256)};
}

QString inkColourStatus(int red, int green, int blue)
{
    return QStringLiteral("R: %1, G: %2, B: %3").arg(red).arg(green).arg(blue);
}

void ClickStroke::record(QPoint rasterPoint)
{
    // Once MaxPoints are held, each new point overwrites the last one.
    if (m_count < MaxPoints)
        ++m_count;
    m_points[size_t(m_count - 1)] = rasterPoint;
}

bool fillAt(QImage &raster, QPoint at, uint32_t ink)
{
    if (raster.isNull() || !raster.rect().contains(at))
        return false;
    // The canvas draws on 32-bit pictures; the raster keeps its own format afterwards, so the
    // area is found among the raster's own colours.
    const QImage::Format format = raster.format();
    QImage work = raster.convertToFormat(QImage::Format_RGB32);
    RasterCanvas canvas(work);
    canvas.setBrushColour(ink);
    canvas.floodFill(at.x(), at.y());
    // The fill is done on a 32-bit copy and then converted back, so the caller's raster keeps its
    // format.
    raster = work.convertToFormat(format);
    return true;
}

int aimCorrection(const ClickStroke &stroke, int lines, bool blur, const CorrectionLine &line,
                  const std::function<int(int)> &random, const std::function<void(int percent)> &progress)
{
    if (stroke.count() == 0 || lines <= 0 || !line)
        return 0;
    for (int k = 1; k <= lines; ++k) {
        // The index is clamped so a random function that returns out of range still picks a point
        // of the stroke.
        const int index = std::clamp(random(stroke.count()), 0, stroke.count() - 1);
        const QPoint p = stroke.at(index);
        line(p.x(), p.y(), blur);
        if (progress)
            progress(int(qint64(k) * 100 / lines));
    }
    return lines;
}

QString correctionStage(bool blur)
{
    // The label that goes in front of the correction's progress text.
    return blur ? QStringLiteral("Размытие: ") : QStringLiteral("Неточность: ");
}

} // namespace velunor
