/*
 * Holds the --rules option shared by fit, render --fit and batch, turns its value into a
 * CheckRules, and prints a FitReport. A command adds rulesOption() to its parser, gets the rules
 * from rulesFromOption after parsing, runs the fit, then passes the report and the same rules to
 * printFitReport. The rule set in use comes from the check settings, whether it is named or was
 * last chosen.
 */
#include "cli/fitreport.h"

#include "cli/command.h"

#include <QSettings>
#include <algorithm>

namespace velunor::cli {

QCommandLineOption rulesOption()
{
    return {QStringLiteral("rules"),
            QStringLiteral("Нормы, которым должен отвечать вписанный текст: rubber (резина), flash (флэш), polymer "
                           "(полимер) или custom (свои); по умолчанию — выбранные последними."),
            QStringLiteral("ИМЯ")};
}

std::optional<CheckRules> rulesFromOption(const QCommandLineParser &parser, const QString &command)
{
    // The settings are read on each call. They serve both the last-chosen set and the "custom"
    // set.
    const std::unique_ptr<QSettings> settings = checkSettings();
    // Without --rules, the set last chosen in the settings is used, so this branch never fails.
    if (!parser.isSet(QStringLiteral("rules")))
        return chosenRules(*settings);
    const CheckRules rules = rulesByKey(parser.value(QStringLiteral("rules")), *settings);
    // An empty key is how rulesByKey marks a name it does not know. The only error here, when
    // reached, is such an unknown name.
    if (rules.key.isEmpty()) {
        printError(QStringLiteral("%1: неизвестный набор правил «%2»; допустимы rubber, flash, polymer и custom")
                       .arg(command, parser.value(QStringLiteral("rules"))));
        return std::nullopt;
    }
    return rules;
}

void printFitReport(const QString &command, const FitReport &report, const CheckRules &rules, bool changes)
{
    // Only fit asks for the change list; render --fit passes false and prints only the problems.
    if (changes) {
        for (const QString &c : report.changes)
            printOut(c);
    }
    if (!report.problem.isEmpty())
        printError(QStringLiteral("%1: %2").arg(command, report.problem));
    for (const QString &f : report.failures)
        printError(QStringLiteral("%1: %2").arg(command, f));
    // Faults are listed only for a failed fit. For example, 13 faults print the count, then 10
    // findings, then "… и ещё 3".
    if (!report.passed && !report.faults.empty()) {
        printError(QStringLiteral("%1: по нормам «%2» остаются замечания: %3")
                       .arg(command, rules.title)
                       .arg(report.faults.size()));
        // The first few say what is wrong; `check` lists them all.
        constexpr size_t Shown = 10;
        for (size_t i = 0; i < std::min(Shown, report.faults.size()); ++i)
            printError(QStringLiteral("  ") + describeFinding(report.faults[i]));
        if (report.faults.size() > Shown)
            printError(
                QStringLiteral("  … и ещё %1 (все перечисляет velunor-cli check)").arg(report.faults.size() - Shown));
    }
}

} // namespace velunor::cli
