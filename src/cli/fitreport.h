#pragma once
// What fit, render --fit and batch share: the rule set named by --rules, and the fit's outcome
// told on stderr.

#include "check/checkrules.h"
#include "fit/provenfit.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>

namespace velunor::cli {

// --rules NAME: the rule set the fit and the check are held to.
QCommandLineOption rulesOption();

// The rule set the option names, or the one last chosen when it is not given; nothing (after
// the error is told after `command`) when the name is unknown.
std::optional<CheckRules> rulesFromOption(const QCommandLineParser &parser, const QString &command);

// The changes on stdout when asked, every failure and every fault left on stderr, after
// `command`.
void printFitReport(const QString &command, const FitReport &report, const CheckRules &rules, bool changes);

} // namespace velunor::cli
