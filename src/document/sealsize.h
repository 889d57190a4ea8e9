#pragma once
// Seal sizes that are drawn, checked and exported. The size field offers 1 to 200 mm; a design
// file may hold any number, and far beyond a metre the pixel counts derived from it overflow.

#include <QString>
#include <cstdint>

namespace velunor {

constexpr int32_t MinSealSizeMm = 1;
constexpr int32_t MaxSealSizeMm = 1000;

// Why a seal of this size cannot be drawn, as a message tail naming the limits ("размер печати:
// 0 мм вне допустимых пределов: от 1 до 1000 мм"), as the design file reader words it; empty when it can.
QString sealSizeProblem(int32_t sizeMm);

} // namespace velunor
