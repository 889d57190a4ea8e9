#include "check/checkrules.h"

#include <QSettings>

namespace velunor {

namespace {

const QString ChosenKey = QStringLiteral("check/rules");
const QString CustomStroke = QStringLiteral("check/custom/strokeMm");
const QString CustomGap = QStringLiteral("check/custom/gapMm");
const QString CustomLetter = QStringLiteral("check/custom/letterMm");

double positiveOr(const QSettings &settings, const QString &key, double fallback)
{
    bool ok = false;
    const double v = settings.value(key).toDouble(&ok);
    return ok && v > 0 && v < 100 ? v : fallback;
}

} // namespace

CheckRules rubberRules()
{
    return {QStringLiteral("rubber"), QStringLiteral("Резина (лазер)"), 0.1, 0.4, 1.5};
}

QList<CheckRules> builtInRules()
{
    return {rubberRules(),
            {QStringLiteral("flash"), QStringLiteral("Флэш"), 0.15, 0.3, 1.2},
            {QStringLiteral("polymer"), QStringLiteral("Полимер"), 0.08, 0.25, 1.0}};
}

QList<CheckRules> allRules(const QSettings &settings)
{
    QList<CheckRules> rules = builtInRules();
    const CheckRules rubber = rubberRules();
    rules.append({QStringLiteral("custom"), QStringLiteral("Свои"), positiveOr(settings, CustomStroke, rubber.strokeMm),
                  positiveOr(settings, CustomGap, rubber.gapMm), positiveOr(settings, CustomLetter, rubber.letterMm)});
    return rules;
}

CheckRules rulesByKey(const QString &key, const QSettings &settings)
{
    for (const CheckRules &r : allRules(settings)) {
        if (r.key == key)
            return r;
    }
    return CheckRules{QString(), QString()};
}

CheckRules chosenRules(const QSettings &settings)
{
    const CheckRules r = rulesByKey(settings.value(ChosenKey).toString(), settings);
    return r.key.isEmpty() ? rubberRules() : r;
}

void storeChosenRules(QSettings &settings, const QString &key)
{
    settings.setValue(ChosenKey, key);
}

void storeCustomRules(QSettings &settings, const CheckRules &rules)
{
    settings.setValue(CustomStroke, rules.strokeMm);
    settings.setValue(CustomGap, rules.gapMm);
    settings.setValue(CustomLetter, rules.letterMm);
}

} // namespace velunor

namespace velunor {

std::unique_ptr<QSettings> checkSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velunor"),
                                       QStringLiteral("Velunor"));
}

} // namespace velunor
