#include "document/fieldranges.h"

#include "document/numbertext.h"
#include "document/parameterwalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace velunor {

namespace {

using enum OutOfRange;

// In the order of the walk.
constexpr std::array Table{
    StoredRange{"ringLines.underlineThicknessMm", "толщина линии подчёркивания строки %1", Range::Length},
    StoredRange{"ringLines.underlinePictureCount", "кол-во рисунков линии подчёркивания строки %1",
                Range::UnderlinePictures},
    StoredRange{"ringLines.charWidthPercent", "ширина символов в строке %1", Range::Percent},
    StoredRange{"ringLines.charHeightPercent", "высота символов в строке %1", Range::Percent},
    StoredRange{"ringLines.topIndentMm", "отступ сверху строки %1", Range::Shift},
    StoredRange{"ringLines.bottomIndentMm", "отступ снизу строки %1", Range::Shift},
    StoredRange{"ringLines.offsetPercent", "смещение строки %1", Range::RingOffset},
    StoredRange{"centreCharHeightPercent", "высота символов в центре", Range::Percent},
    StoredRange{"centreCharWidthPercent", "ширина символов в центре", Range::Percent},
    StoredRange{"polygonCorners", "кол-во углов", Range::PolygonCorners, Correct},
    StoredRange{"sealSizeMm", "размер печати", Range::SealSize},
    StoredRange{"placeXCm", "размещение по X", Range::Placement},
    StoredRange{"placeYCm", "размещение по Y", Range::Placement},
    StoredRange{"sheetWidthCm", "ширина листа", Range::SheetSide, Correct},
    StoredRange{"sheetHeightCm", "высота листа", Range::SheetSide, Correct},
    StoredRange{"centreCharSpacingMm", "интервал между символами в центре", Range::Length},
    StoredRange{"centreLineSpacingMm", "интервал между строками в центре", Range::Length},
    StoredRange{"centreOutlineMm", "толщина обвода", Range::Length},
    StoredRange{"centreMmPerPoint", "мм на пт текста в центре", Range::MmPerPoint},
    StoredRange{"ringMmPerPoint", "мм на пт строк", Range::MmPerPoint},
    StoredRange{"ringCharSpacingMm", "интервал между символами строк", Range::Length},
    StoredRange{"frameLine1Mm", "толщина линии 1 рамки", Range::Length},
    StoredRange{"frameLine2Mm", "толщина линии 2 рамки", Range::Length},
    StoredRange{"frameGapMm", "интервал рамки", Range::Length},
    StoredRange{"radiusMm", "радиус контура", Range::Length},
    StoredRange{"semiAxisXMm", "радиус X контура", Range::Length},
    StoredRange{"semiAxisYMm", "радиус Y контура", Range::Length},
    StoredRange{"pictureOffsetXMm", "смещение по X рисунка %1 в центре", Range::Shift},
    StoredRange{"pictureOffsetYMm", "смещение по Y рисунка %1 в центре", Range::Shift},
    StoredRange{"pictureWidthPercent", "ширина рисунка %1 в центре", Range::Percent},
    StoredRange{"pictureHeightPercent", "высота рисунка %1 в центре", Range::Percent},
    StoredRange{"pictureFrameThicknessMm", "толщина рамки из рисунков", Range::Length},
    StoredRange{"pictureFrameCount", "кол-во рисунков рамки", Range::FramePictures},
};

QString numberText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("не число (NaN)");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("+∞") : QStringLiteral("−∞");
    return formatNumber(v);
}

QString withUnit(const QString &number, const char *unit)
{
    return *unit ? number + QLatin1Char(' ') + QString::fromUtf8(unit) : number;
}

// Visits the walk and checks each number the table names.
class RangeChecker {
public:
    RangeChecker(const SealDocument &doc, bool correct) : m_doc(doc), m_correct(correct) {}

    RangeFindings findings;

    void section(const QString &) {}
    void outline(FieldName, int32_t count, OutlineTable &nodes)
    {
        for (int i = 0; i <= std::clamp(count, 0, MaxOutlineNodeCount) + 1; ++i) {
            const OutlineNode &n = nodes[size_t(i)];
            for (const double v : {n.x1Mm, n.y1Mm, n.x2Mm, n.y2Mm}) {
                if (!std::isfinite(v)) {
                    findings.refused << QStringLiteral("отрезок контура %1: координата %2").arg(i).arg(numberText(v));
                    break;
                }
            }
        }
    }
    template <class T> void picture(FieldName, T &) {}
    template <class T> void richText(FieldName, T &) {}
    template <class T> void text(FieldName, T &) {}
    template <class T> void flag(FieldName, T &) {}
    void raw8(FieldName, uint8_t &) {}
    void byteIn4(FieldName, uint8_t &) {}
    void u32(FieldName, uint32_t &) {}
    void colour(FieldName, uint32_t &) {}
    void stepper(FieldName, int32_t &) {}
    void i32(FieldName name, int32_t &v) { number(name, v); }
    void f64(FieldName name, double &v) { number(name, v); }
    void ringLine(FieldName name, RingLineParams &r)
    {
        const auto member = [&](const char *field, auto &v) { number({field, name.index}, v); };
        member("ringLines.underlineThicknessMm", r.underlineThicknessMm);
        member("ringLines.underlinePictureCount", r.underlinePictureCount);
        member("ringLines.charWidthPercent", r.charWidthPercent);
        member("ringLines.charHeightPercent", r.charHeightPercent);
        member("ringLines.topIndentMm", r.topIndentMm);
        member("ringLines.bottomIndentMm", r.bottomIndentMm);
        member("ringLines.offsetPercent", r.offsetPercent);
    }

private:
    template <class T> void number(FieldName name, T &v)
    {
        // The corner count means something only to a polygon; other outlines keep there what
        // the number field held.
        if (std::strcmp(name.name, "polygonCorners") == 0 && m_doc.shapeKind != ShapeKind::RegularPolygon)
            return;
        const StoredRange *row = storedRange(name.name);
        if (!row || row->range.contains(double(v)))
            return;
        const QString label = rangeLabel(*row, name.index);
        if (row->rule == Refuse || !std::isfinite(double(v))) {
            findings.refused << outOfRangeMessage(label, double(v), row->range);
            return;
        }
        const double taken = nearestInRange(double(v), row->range);
        findings.corrected << correctedMessage(label, double(v), row->range, taken);
        if (m_correct)
            v = T(taken);
    }

    const SealDocument &m_doc;
    bool m_correct;
};

} // namespace

std::span<const StoredRange> storedRanges()
{
    return Table;
}

const StoredRange *storedRange(const char *field)
{
    const auto it = std::find_if(Table.begin(), Table.end(),
                                 [field](const StoredRange &row) { return std::strcmp(row.field, field) == 0; });
    return it == Table.end() ? nullptr : &*it;
}

QString rangeLabel(const StoredRange &row, int index)
{
    QString label = QString::fromUtf8(row.label);
    if (label.contains(QLatin1String("%1")))
        label = label.arg(index + 1);
    return label;
}

QString outOfRangeMessage(const QString &label, double value, const ValueRange &range)
{
    const QString number = std::isnan(value) ? numberText(value) : withUnit(numberText(value), range.unit);
    return QStringLiteral("%1: %2 вне допустимых пределов: от %3 до %4")
        .arg(label, number, formatNumber(range.minimum), withUnit(formatNumber(range.maximum), range.unit));
}

QString correctedMessage(const QString &label, double value, const ValueRange &range, double taken)
{
    return outOfRangeMessage(label, value, range) + QStringLiteral(", взято ") +
           withUnit(formatNumber(taken), range.unit);
}

double nearestInRange(double value, const ValueRange &range)
{
    if (std::isnan(value) || value < range.minimum)
        return range.minimum;
    return std::min(value, range.maximum);
}

RangeFindings checkFieldRanges(SealDocument &doc, bool correct)
{
    RangeChecker checker(doc, correct);
    walkParameters(checker, doc);
    return checker.findings;
}

} // namespace velunor
