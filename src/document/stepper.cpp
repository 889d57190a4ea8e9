#include "document/stepper.h"

#include "document/numbertext.h"

#include <cmath>

namespace velunor {

std::optional<StepResult> stepFieldValue(StepperKind kind, const QString &fieldText, int step,
                                         const QLocale &locale)
{
    const std::optional<double> parsed = parseNumber(fieldText, locale);
    if (!parsed)
        return std::nullopt;
    // The sum is formed in extended precision and only then stored as a double, so that
    // 0.1 - 0.1 leaves a tiny remainder rather than an exact zero; Incr hides it.
    const long double delta = static_cast<long double>(step) / 10.0L;
    long double sum = 0;
    switch (kind) {
    case StepperKind::Incr:
    case StepperKind::Incr4:
        sum = static_cast<long double>(*parsed) + delta;
        break;
    case StepperKind::Incr2:
    case StepperKind::Incr3:
        sum = std::fabs(static_cast<long double>(*parsed)) + delta;
        if (sum < 0)
            sum = 0;
        break;
    }
    StepResult result;
    result.value = static_cast<double>(sum);
    if (kind == StepperKind::Incr && std::fabs(result.value) < 0.00001)
        result.text = QStringLiteral("0");
    else
        result.text = formatNumber(result.value, locale);
    return result;
}

} // namespace velunor
