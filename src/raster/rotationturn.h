#pragma once
// One turn of the rotation and where a pixel lands at it: the same arithmetic for every way of
// walking the raster, so that all of them land each pixel on the same spot.

#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velunor::rotation {

struct Turn {
    double cos;
    double sin;
};

inline Turn turnFor(int degrees)
{
    const double theta = degrees * std::numbers::pi / 180.0;
    return {std::cos(theta), std::sin(theta)};
}

// The nearest integer, halves to even, of a pixel coordinate (far inside ±2^50): adding and
// taking away 1.5 · 2^52 leaves it rounded by the floating-point unit, without a library call.
inline int nearestPixel(double v)
{
    constexpr double Shift = 0x1.8p52;
    return int((v + Shift) - Shift);
}

// Where pixel (x, y) lands at one turn: X from (x − c)·C + (y − c)·(−S), Y from
// (x − c)·S + (y − c)·C, each rounded as nearestPixel does. Negating S before the product and
// adding instead of subtracting gives bit for bit the same numbers, and lets both coordinates go
// through the processor side by side.
#if defined(__SSE2__)
struct Lanes {
    __m128d v;
};
inline Lanes turnLanes(const Turn &turn)
{
    return {_mm_set_pd(turn.cos, -turn.sin)};
}
inline Lanes columnLanes(const Turn &turn, int x, int c)
{
    return {_mm_set_pd((x - c) * turn.sin, (x - c) * turn.cos)};
}
inline void landing(Lanes column, Lanes turn, int y, int c, int &X, int &Y)
{
    const __m128d shift = _mm_set1_pd(0x1.8p52);
    const __m128d v = _mm_add_pd(column.v, _mm_mul_pd(_mm_set1_pd(double(y - c)), turn.v));
    const __m128i r = _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(v, shift), shift));
    X = _mm_cvtsi128_si32(r) + c;
    Y = _mm_cvtsi128_si32(_mm_shuffle_epi32(r, 1)) + c;
}
#else
struct Lanes {
    double first;
    double second;
};
inline Lanes turnLanes(const Turn &turn)
{
    return {-turn.sin, turn.cos};
}
inline Lanes columnLanes(const Turn &turn, int x, int c)
{
    return {(x - c) * turn.cos, (x - c) * turn.sin};
}
inline void landing(Lanes column, Lanes turn, int y, int c, int &X, int &Y)
{
    X = nearestPixel(column.first + (y - c) * turn.first) + c;
    Y = nearestPixel(column.second + (y - c) * turn.second) + c;
}
#endif

} // namespace velunor::rotation
