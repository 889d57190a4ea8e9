#include "document/stepper.h"

#include "document/numbertext.h"

#include <cmath>

namespace velunor {

std::optional<StepResult> stepFieldValue(StepperKind kind, const QString &fieldText, int step, const QLocale &locale)
{
    // The field is read and the sum formed in extended precision, and only the result is
    // stored as a double: 0.1 − 0.1 is exactly 0, not the remainder between a double 0.1 and
    // an extended one.
    const std::optional<long double> parsed = parseExtended(fieldText, locale);
    if (!parsed)
        return std::nullopt;
    const long double delta = static_cast<long double>(step) / 10.0L;
    long double sum = 0;
    switch (kind) {
    case StepperKind::Incr:
    case StepperKind::Incr4:
        sum = *parsed + delta;
        break;
    case StepperKind::Incr2:
    case StepperKind::Incr3:
        sum = std::fabs(*parsed) + delta;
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
