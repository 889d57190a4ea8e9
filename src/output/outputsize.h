#pragma once
// The one bound on the pictures the program writes, the same for `render`, `batch`, the
// window's export and everything else that draws a seal into a file: a request beyond it is
// refused with the bound and the resolutions this seal allows, never quietly made smaller.
// 6000 pixels take a 62 mm corner stamp to 2400 dpi; the largest picture holds about 140 MB
// while it is drawn.

#include <QString>

namespace velunor {

inline constexpr int MinOutputSide = 16;
inline constexpr int MaxOutputSide = 6000;

// Empty when a picture `side` pixels square is within the bound, else why not (Russian).
QString outputSideProblem(int side);

// Empty when a seal of sealSizeMm drawn at dpi is within the bound, else why not, with the
// range of resolutions this seal allows.
QString outputDpiProblem(double sealSizeMm, double dpi);

} // namespace velunor
