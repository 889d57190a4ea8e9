#pragma once
// The valid range of every stored number the program computes with, beside the list of stored
// fields (parameterwalk.h). The design file reader applies it to each design it loads, and the
// window's number fields to what is typed, with the same words: a number refused in one is
// refused in the other with the same message.
//
// A value outside its range (NaN and the infinities included) refuses the design. A few are
// brought to the nearest bound instead, and the load says so: values earlier versions took as
// that bound when drawing or printing, so the correction changes nothing the user saw:
// - the corner count, which the window's number field under the outline also uses for the
//   selected segment of a polyline; the outline code always took it within 3..100 (it is only
//   checked while the outline is a polygon);
// - the sheet sizes: printing took a side below 1 cm as 1 cm, and a sheet is no part of the seal.
//
// Not checked: outline segment ends beyond the seal (only NaN and infinities are refused; an
// outline may run far outside the picture), raw control state (texts, stepper and track-bar
// positions, which the controls clamp when they take them), colours and flag bytes (any value
// is one), working values the drawing recomputes (thumbnail pixels, contour length), and the
// indices that indexranges.h brings into range.

#include "document/sealdocument.h"
#include "document/sealsize.h"

#include <QString>
#include <QStringList>
#include <span>

namespace velunor {

struct ValueRange {
    double minimum;
    double maximum;
    const char *unit; // after a number: "мм", "%", "см", or "" for a count

    constexpr bool contains(double v) const { return v >= minimum && v <= maximum; } // false for NaN
};

namespace Range {
inline constexpr ValueRange SealSize{MinSealSizeMm, MaxSealSizeMm, "мм"};
// Thicknesses, spacings and radii: nothing negative, nothing beyond the largest seal.
inline constexpr ValueRange Length{0, MaxSealSizeMm, "мм"};
// Indents and picture offsets may go either way.
inline constexpr ValueRange Shift{-MaxSealSizeMm, MaxSealSizeMm, "мм"};
// "Ширина симв.", "Выс. символов в %", "Ширина в %", "Высота в %": the steppers' 1..999.
inline constexpr ValueRange Percent{1, 999, "%"};
// "Смещение в %": the stepper runs −100..100, a typed offset may go round the outline up to
// ten times.
inline constexpr ValueRange RingOffset{-1000, 1000, "%"};
inline constexpr ValueRange UnderlinePictures{1, 999, ""}; // "Кол-во рисунков" of a ring line
inline constexpr ValueRange FramePictures{1, 1000, ""};    // "Кол-во рисунков" of the frame
inline constexpr ValueRange PolygonCorners{3, 100, ""};    // "Кол-во углов"
inline constexpr ValueRange MmPerPoint{0.001, 100, "мм"};  // "мм на пт"; "Вписать" goes down to 0.001
inline constexpr ValueRange SheetSide{1, 1000, "см"}; // "Ширина листа в см", "Высота листа в см"
inline constexpr ValueRange Placement{0, 1000, "см"}; // "Размещение по X", "по Y"
} // namespace Range

// What a value outside its range does to a design being loaded.
enum class OutOfRange {
    Refuse,
    Correct, // brought to the nearest bound, with a warning
};

struct StoredRange {
    const char *field; // FieldName::name; a ring line's member as "ringLines.<member>"
    const char *label; // the field's Russian name, lower case; %1 is the ring line or picture number
    ValueRange range;
    OutOfRange rule = OutOfRange::Refuse;
};

// The table, one row per stored number that is checked.
std::span<const StoredRange> storedRanges();
// The row of a field, or nullptr when the field is not checked.
const StoredRange *storedRange(const char *field);
// The row's label for one element (index from 0, as in FieldName; -1 for a plain field).
QString rangeLabel(const StoredRange &row, int index = -1);

// "ширина символов в строке 3: 100000 % вне допустимых пределов: от 1 до 999 %"
QString outOfRangeMessage(const QString &label, double value, const ValueRange &range);
// outOfRangeMessage + ", взято 999 %"
QString correctedMessage(const QString &label, double value, const ValueRange &range, double taken);
// The value a correction takes: the nearest bound (the lower one for NaN).
double nearestInRange(double value, const ValueRange &range);

struct RangeFindings {
    QStringList refused;   // one message per value that refuses the design
    QStringList corrected; // one message per value brought into range (or that would be)
};

// Checks every number of the table in doc. With correct set, values under OutOfRange::Correct
// are brought into range; refused values are never changed.
RangeFindings checkFieldRanges(SealDocument &doc, bool correct);

} // namespace velunor
