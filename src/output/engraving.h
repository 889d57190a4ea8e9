#pragma once
// The engraving raster: one bit per pixel, ink or not, at the engraver's resolution, mirrored
// by default (a stamp's die is the mirror image of its impression), optionally negative, with
// a white margin round the seal. The file carries the resolution, so the engraver takes it at
// true size.
//
// The picture is the seal plus a margin on each side, rounded to pixels once as a whole: its
// size in millimetres is the seal's plus twice the margin to within half a pixel, and the seal
// (round(size / 25.4 × dpi) pixels, as every raster of it) sits in the middle.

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
inline constexpr int EngravingDpiPresets[] = {300, 600, 1000, 1200, 2400};
inline constexpr double MaxEngravingDpi = 10000;
inline constexpr double MaxEngravingMarginMm = 100;

// Side of the seal in pixels at dpi: round(sealSizeMm / 25.4 × dpi).
int pixelsAtDpi(double sizeMm, double dpi);

// Where the seal lies in the engraving: its side, the picture's side and the seal's offset from
// the picture's left and top edge, in pixels.
struct EngravingFrame {
    int seal = 0;
    int side = 0;
    int offset = 0;
};
EngravingFrame engravingFrame(double sealSizeMm, const EngravingOptions &options);

// The picture of a frame, all paper (ink when negative), with the resolution set. Null when
// there is no memory for it.
QImage blankEngraving(const EngravingFrame &frame, const EngravingOptions &options);

// Marks the ink of rows of the seal's drawing (RGB32) whose first row is row `sealRow` of the
// seal: at least half opaque after "colour to alpha", mirrored and inverted as asked.
void markEngravingInk(QImage &engraving, const EngravingFrame &frame, const QImage &rows, int sealRow, uint32_t inkBgr,
                      const EngravingOptions &options);

// The seal picture thresholded, mirrored, inverted and framed as asked; its size in mm is the
// picture's side at options.dpi. Format_Mono, index 0 paper (white), 1 ink (black).
QImage engravingRaster(const QImage &seal, uint32_t inkBgr, const EngravingOptions &options);

} // namespace velunor
