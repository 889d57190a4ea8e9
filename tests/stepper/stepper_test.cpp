#include "document/stepper.h"

#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct StepCase {
    StepperKind kind;
    const char *field;
    int step;
    const char *text;
    double value;
};

TEST(Stepper, SignHandlingOfTheFourVariants)
{
    const QLocale c = QLocale::c();
    const StepCase cases[] = {
        {StepperKind::Incr3, "-0.3", +1, "0.4", 0.4}, // absolute value, then + 0.1
        {StepperKind::Incr3, "0.05", -1, "0", 0.0},   // clamped at 0
        {StepperKind::Incr2, "-0.05", -1, "0", 0.0},
        {StepperKind::Incr2, "1.5", +1, "1.6", 1.6},
        {StepperKind::Incr4, "0.05", -1, "-0.05", -0.05}, // signed values allowed
        {StepperKind::Incr4, "-2", +1, "-1.9", -1.9},
        {StepperKind::Incr, "0.1", -1, "0", 0.0},
        {StepperKind::Incr, "-3.3", -1, "-3.4", -3.4},
        {StepperKind::Incr, "13.3333333333333", +1, "13.4333333333333", 13.4333333333333},
    };
    for (const StepCase &k : cases) {
        const auto r = stepFieldValue(k.kind, QString::fromLatin1(k.field), k.step, c);
        ASSERT_TRUE(r.has_value()) << k.field;
        EXPECT_EQ(r->text, QString::fromLatin1(k.text)) << k.field << " step " << k.step;
        EXPECT_NEAR(r->value, k.value, 1e-12) << k.field;
    }
}

TEST(Stepper, ATenthDownFromATenthIsExactlyZero)
{
    // Read and summed in extended precision: no 5.5e-18 left over from mixing precisions.
    for (StepperKind kind : {StepperKind::Incr, StepperKind::Incr2, StepperKind::Incr3, StepperKind::Incr4}) {
        const auto r = stepFieldValue(kind, QStringLiteral("0.1"), -1, QLocale::c());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->value, 0.0) << int(kind);
        EXPECT_EQ(r->text, QStringLiteral("0")) << int(kind);
    }
    const auto r = stepFieldValue(StepperKind::Incr4, QStringLiteral("0,3"), -1, QLocale(QLocale::Russian));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, QStringLiteral("0,2"));
}

TEST(Stepper, UsesTheLocaleAndRefusesNonNumbers)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(stepFieldValue(StepperKind::Incr2, QStringLiteral("0,4"), +1, ru)->text, QStringLiteral("0,5"));
    // Either decimal separator is a number (a numeric pad types '.'); the result is spelled
    // the locale's way.
    EXPECT_EQ(stepFieldValue(StepperKind::Incr2, QStringLiteral("0.4"), +1, ru)->text, QStringLiteral("0,5"));
    for (const char *bad : {"", "abc", "0.4.", "1e"})
        EXPECT_FALSE(stepFieldValue(StepperKind::Incr2, QString::fromLatin1(bad), +1, ru).has_value()) << bad;
}

} // namespace
