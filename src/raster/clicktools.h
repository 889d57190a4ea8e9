#pragma once
// The mouse tools of the raster view ("На клик"), the stroke of points the correction tool
// collects, and the ink colour the three colour bars compose.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velunor {

enum class ClickTool { None = 0, Fill = 1, Correction = 2 };

// The tool for the text of "На клик"; anything else (also the empty start text) is None.
ClickTool clickToolFromText(const QString &text);
QString clickToolText(ClickTool tool);

// The raster pixel under view position (vx, vy). Zoomed, the view is a 1:1 window whose top
// left corner is at the scroll positions; otherwise the whole raster is reduced into the view
// control, which is 201 pixels wide (the picture fills its first 200).
QPoint viewToRaster(QPoint view, bool zoomed, QPoint scroll, QSize raster);

// Ink colour 0x00BBGGRR from the bar positions, and back; parts outside 0..255 are clamped.
uint32_t inkColourFromBars(int red, int green, int blue);
std::array<int, 3> barsFromInkColour(uint32_t colour);
// "R: 255, G: 0, B: 0"
QString inkColourStatus(int red, int green, int blue);

// The points of one correction stroke, in raster pixels, at most MaxPoints of them: once full,
// every further point replaces the last one.
class ClickStroke {
public:
    static constexpr int MaxPoints = 20000;

    void clear() { m_count = 0; }
    void record(QPoint rasterPoint);
    int count() const { return m_count; }
    // 0-based.
    QPoint at(int i) const { return m_points.at(size_t(i)); }

private:
    std::vector<QPoint> m_points = std::vector<QPoint>(MaxPoints);
    int m_count = 0;
};

// Fills the 4-connected area that has the colour of the pixel at `at` with the ink colour
// (0x00BBGGRR). A position off the raster changes nothing and returns false.
bool fillAt(QImage &raster, QPoint at, uint32_t ink);

// One correction line aimed at a raster point, in the current mode (true: blur). The raster
// editing code supplies it; the click tool only picks the points.
using CorrectionLine = std::function<void(int x, int y, bool blur)>;

// Draws `lines` correction lines, each aimed at a point of the stroke chosen uniformly by
// random(n) (0..n − 1). progress(k, percent) follows every line. An empty stroke draws nothing.
// Returns the number of lines drawn.
int aimCorrection(const ClickStroke &stroke, int lines, bool blur, const CorrectionLine &line,
                  const std::function<int(int)> &random, const std::function<void(int percent)> &progress = {});

// "Размытие: " or "Неточность: ".
QString correctionStage(bool blur);

} // namespace velunor
