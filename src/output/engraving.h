#pragma once
// The engraving raster: one bit per pixel, ink or not, at the engraver's resolution, mirrored
// by default (a stamp's die is the mirror image of its impression), optionally negative, with
// a white margin round the seal. The file carries the resolution, so the engraver takes it at
// true size.

#include <QImage>
#include <cstdint>

namespace velunor {

struct EngravingOptions {
    double dpi = 600;
    bool mirror = true;
    bool negative = false; // the whole picture inverted, margin included
    double marginMm = 0.5;
};

// The resolution presets offered; any positive value is allowed.
inline constexpr int EngravingDpiPresets[] = {300, 600, 1000, 1200};
inline constexpr double MaxEngravingDpi = 10000;
inline constexpr double MaxEngravingMarginMm = 100;

// Side of the seal in pixels at dpi: round(sealSizeMm / 25.4 × dpi).
int pixelsAtDpi(double sizeMm, double dpi);

// The seal drawn at pixelsAtDpi(sealSizeMm, dpi) pixels, thresholded on the ink (at least half
// opaque after "colour to alpha"), mirrored, inverted and framed as asked. Format_Mono, index 0
// paper (white), 1 ink (black).
QImage engravingRaster(const QImage &seal, uint32_t inkBgr, const EngravingOptions &options);

} // namespace velunor
