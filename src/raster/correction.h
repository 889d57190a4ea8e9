#pragma once
// "Размытие" and "Неточность": random straight lines that converge on a target point roughen
// the seal. A blur line drags ink a few pixels ("Допуск") into the white beyond every ink edge
// it crosses; an inaccuracy line is a one-pixel white scratch.

#include "raster/rasterrandom.h"
#include "render/preview.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <utility>

namespace velunor {

constexpr int MinCorrectionLines = 1;
constexpr int MaxCorrectionLines = 10000;
constexpr int MinSmearLength = 1;
constexpr int MaxSmearLength = 20;

struct CorrectionParams {
    bool blur = true; // "Размытие"; false: "Неточность"
    int lines = 1000; // "Кол-во линий", clamped to 1..10000
    int smear = 3;    // "Допуск", clamped to 1..20
};

// A line end on a raster edge the target does not lie on, pulled toward the target by a random
// fraction per coordinate. No point when the target lies on every edge (a 1 × 1 raster).
std::optional<QPoint> correctionEndpoint(QPoint target, int width, int height, RandomSource &random);

// One blur line: clamped to the raster, always walked downward (steep) or rightward (flat);
// after each ink run the next `smear` pixels get the colour of that ink. The design's ink colour
// is left alone: the dragged colour is the raster's 16-bit one, not what the user chose.
void lineit2(QImage &image, QPoint p1, QPoint p2, int smear);

// One white scratch from p1 toward p2, the end point itself left alone; clipped to the raster.
void scratchLine(QImage &image, QPoint p1, QPoint p2);

// One line of either kind aimed at the target (the click tool's step).
void correctionLine(QImage &image, QPoint target, bool blur, int smear, RandomSource &random);

// params.lines lines aimed at the target, with progress "Размытие: " or "Неточность: " per line.
void correction(QImage &image, QPoint target, const CorrectionParams &params, RandomSource &random,
                const ProgressCallback &progress = {});

// "Авто. кор.": a blur toward a random corner or side midpoint (never the centre), then an
// inaccuracy toward the opposite one. The right and bottom targets lie one pixel beyond the
// raster (x = W, y = H). Returns the two targets.
std::pair<QPoint, QPoint> autoCorrection(QImage &image, int lines, int smear, RandomSource &random,
                                         const ProgressCallback &progress = {});

} // namespace velunor
