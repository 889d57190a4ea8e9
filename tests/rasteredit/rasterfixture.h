#pragma once
// Small rasters for the edit tests: white pictures in the raster's format with a few inked
// pixels, a seal-like ring, and a random source that plays back a script.

#include "raster/rasterpixels.h"
#include "raster/rasterrandom.h"
#include "raster/sealraster.h"

#include <QImage>
#include <QPoint>
#include <deque>
#include <vector>

namespace velunor::test {

inline QImage whiteRaster(int n, int h = -1)
{
    QImage image(n, h < 0 ? n : h, SealRaster::Format);
    image.fill(Qt::white);
    return image;
}

inline uint16_t pixel(const QImage &image, int x, int y)
{
    return rasterRow(image, y)[x];
}
inline void setPixel(QImage &image, int x, int y, uint16_t p)
{
    rasterRow(image, y)[x] = p;
}

constexpr uint16_t Black555 = 0;
constexpr uint16_t Red555 = 31 << 10;
constexpr uint16_t Blue555 = 31;

inline std::vector<QPoint> inkPoints(const QImage &image)
{
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) != RasterWhite)
                points.emplace_back(x, y);
    return points;
}

// A ring of ink around the centre with a few letters' worth of gaps, in two colours.
inline QImage ringRaster(int n)
{
    QImage image = whiteRaster(n);
    const double c = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double r = std::hypot(x - c, y - c);
            if (r > n * 0.30 && r < n * 0.40 && ((x / 3 + y / 5) % 4 != 0))
                setPixel(image, x, y, x < n / 2 ? Black555 : Red555);
            if (std::abs(x - n / 2) < 2 && std::abs(y - n / 2) < n / 6)
                setPixel(image, x, y, Blue555);
        }
    return image;
}

// Returns the scripted values in turn, then `rest` for ever.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> script = {}, int rest = 0) : m_script(std::move(script)), m_rest(rest) {}
    int random(int n) override
    {
        ++calls;
        int v = m_rest;
        if (!m_script.empty()) {
            v = m_script.front();
            m_script.pop_front();
        }
        return n <= 0 ? 0 : std::min(v, n - 1);
    }
    int calls = 0;

private:
    std::deque<int> m_script;
    int m_rest;
};

} // namespace velunor::test
