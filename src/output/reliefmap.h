#pragma once
// "Рельеф для резины": the height map a laser engraves rubber from, an 8-bit grey picture at the
// engraver's resolution, mirrored like the engraving. Ink is the untouched surface; paper is cut
// to the full depth, except on the shoulders: beside every piece of ink the floor rises to the
// surface at the shoulder angle, so thin lines and letters stand on a broad base instead of a
// wall that tears. The slope comes from each paper pixel's distance to the nearest ink (a
// Euclidean distance transform at the output resolution):
//     cut depth = min(depth, distance × tan(shoulder angle))
// and the grey is the engraver's: surface and full depth at the two ends of its grey range,
// white or black for the surface as its convention is.

#include "output/engraving.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace velunor {

struct ReliefOptions {
    double shoulderDeg = 60; // from the surface: 90 is a vertical wall
    double depthMm = 1.0;
    bool surfaceWhite = true; // ink white and full depth black, or the other way round
    int greyLow = 0;          // the darkest and lightest grey the engraver takes
    int greyHigh = 255;
};

inline constexpr double MinShoulderDeg = 10, MaxShoulderDeg = 90;
inline constexpr double MinReliefDepthMm = 0.1, MaxReliefDepthMm = 10;

// Empty when the options make sense, else why not (Russian, a sentence).
QString reliefOptionsProblem(const ReliefOptions &options);

// The relief of a one-bit engraving (Format_Mono, index 1 ink, not negative) at its resolution:
// Format_Grayscale8 of the same size and resolution, mirrored when asked (the engraving given
// is read as it lies). Null when there is no memory.
QImage reliefMap(const QImage &engraving, double dpi, const ReliefOptions &options, bool mirror);

} // namespace velunor
