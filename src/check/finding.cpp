/*
 * Turns a Finding into text and into a stable order. It gives the direction of the finding's place
 * from the centre, a sort key by kind and then by place, a Russian title and a JSON key per kind,
 * and a one-line description. The description is built from the title, the text concerned, the
 * measured value against the norm, the arc and the place. Millimetres are written with the Russian
 * decimal comma.
 */
#include "check/finding.h"

#include <QLocale>
#include <cmath>
#include <numbers>
#include <tuple>

namespace velunor {

namespace {

QString mm(double v)
{
    // Two decimals with the Russian decimal comma: 0.15 becomes "0,15 мм".
    return QLocale(QLocale::Russian).toString(v, 'f', 2) + QStringLiteral(" мм");
}

// A measured value that rounds to its norm is shown a digit finer: "0,15 мм при норме от 0,15 мм"
// reads as no fault at all.
QString measuredMm(double value, double limit)
{
    const QLocale russian(QLocale::Russian);
    // Example: value 0.148 and limit 0.15 both print as "0,15", so the value is shown as "0,148
    // мм".
    const bool roundsToNorm = russian.toString(value, 'f', 2) == russian.toString(limit, 'f', 2);
    return russian.toString(value, 'f', roundsToNorm ? 3 : 2) + QStringLiteral(" мм");
}

} // namespace

double Finding::angleDegrees() const
{
    const QPointF c = centreMm();
    // The y axis points downwards, so y is negated to make 90° point up; atan2 returns -180 to
    // 180.
    double a = std::atan2(-c.y(), c.x()) * 180 / std::numbers::pi;
    // Shifted into 0 to 360: a place at (0, 1), below the centre, gives -90 and then 270.
    return a < 0 ? a + 360 : a;
}

bool findingBefore(const Finding &a, const Finding &b)
{
    const auto key = [](const Finding &f) {
        // Tuples compare member by member, so kind decides first, then y (top to bottom, since y
        // grows downwards), then x. The text, value and box only break ties between findings at
        // one place.
        return std::tuple(int(f.kind), f.placeMm.y(), f.placeMm.x(), f.where, f.valueMm, f.boxMm.top(), f.boxMm.left());
    };
    return key(a) < key(b);
}

QString findingTitle(FindingKind kind)
{
    switch (kind) {
    case FindingKind::ThinStroke:
        return QStringLiteral("Тонкий штрих");
    case FindingKind::NarrowGap:
        return QStringLiteral("Узкий просвет");
    case FindingKind::SmallLetter:
        return QStringLiteral("Мелкие буквы");
    case FindingKind::TextOverlap:
        return QStringLiteral("Тексты наложены или сближены");
    case FindingKind::TextAtLine:
        return QStringLiteral("Текст у рамки или линии");
    case FindingKind::TextBeyondOutline:
        return QStringLiteral("Текст за контуром");
    case FindingKind::InkOutsideField:
        return QStringLiteral("Краска вне поля печати");
    case FindingKind::Microtext:
        return QStringLiteral("Микротекст");
    }
    // Reached only by a value outside the listed kinds; it yields an empty title.
    return {};
}

QString findingKey(FindingKind kind)
{
    switch (kind) {
    case FindingKind::ThinStroke:
        return QStringLiteral("thin-stroke");
    case FindingKind::NarrowGap:
        return QStringLiteral("narrow-gap");
    case FindingKind::SmallLetter:
        return QStringLiteral("small-letter");
    case FindingKind::TextOverlap:
        return QStringLiteral("text-overlap");
    case FindingKind::TextAtLine:
        return QStringLiteral("text-at-line");
    case FindingKind::TextBeyondOutline:
        return QStringLiteral("text-beyond-outline");
    case FindingKind::InkOutsideField:
        return QStringLiteral("ink-outside-field");
    case FindingKind::Microtext:
        return QStringLiteral("microtext");
    }
    return {};
}

QString describeFinding(const Finding &f)
{
    QString text = findingTitle(f.kind);
    if (!f.where.isEmpty())
        text += QStringLiteral(" (") + f.where + QLatin1Char(')');
    switch (f.kind) {
    case FindingKind::NarrowGap:
        // A gap of zero or less means the inks merged, so only the norm is shown and no measured
        // value.
        if (f.valueMm <= 0) {
            text += QStringLiteral(": слиты, просвет по норме от %1").arg(mm(f.limitMm));
            break;
        }
        // A positive gap is worded like a stroke or letter: the value against the norm.
        [[fallthrough]];
    case FindingKind::ThinStroke:
    case FindingKind::SmallLetter:
        text += QStringLiteral(": %1 при норме от %2").arg(measuredMm(f.valueMm, f.limitMm), mm(f.limitMm));
        break;
    case FindingKind::TextOverlap:
    case FindingKind::TextAtLine:
        // For the text kinds, zero or a negative distance is reported as an overlap, with no
        // numbers.
        text +=
            f.valueMm <= 0
                ? QStringLiteral(": наложение")
                : QStringLiteral(": просвет %1 при норме от %2").arg(measuredMm(f.valueMm, f.limitMm), mm(f.limitMm));
        break;
    case FindingKind::TextBeyondOutline:
    case FindingKind::InkOutsideField:
        // Only how far it reaches out; these kinds carry no norm in the text.
        text += QStringLiteral(": выходит на %1").arg(mm(f.valueMm));
        break;
    case FindingKind::Microtext:
        text += QStringLiteral(": буквы %1, защитный элемент; проверяется по нормам микротекста").arg(mm(f.valueMm));
        break;
    }
    // A whole ring takes precedence over an arc. The arc's end is reduced modulo 360, but its
    // start is not: 300 to 390 reads "от 300° до 30°".
    if (f.allRound())
        text += QStringLiteral("; по всему кругу");
    else if (f.alongRing)
        text += QStringLiteral("; по дуге от %1° до %2°")
                    .arg(std::lround(f.fromDegrees))
                    .arg(std::lround(f.toDegrees) % 360);
    // One decimal, x to the right and y downwards from the seal centre.
    const QPointF c = f.centreMm();
    text +=
        QStringLiteral("; место x = %1, y = %2 мм")
            .arg(QLocale(QLocale::Russian).toString(c.x(), 'f', 1), QLocale(QLocale::Russian).toString(c.y(), 'f', 1));
    return text;
}

} // namespace velunor
