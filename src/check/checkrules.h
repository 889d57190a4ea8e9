#pragma once
// The minimums a seal must keep to be made: the thinnest ink stroke, the narrowest white gap and
// the smallest letter (cap height as drawn) that a kind of stamp can carry. Three kinds are
// built in; "Свои" holds the user's own numbers. The choice and the user's numbers live in
// QSettings, so the window and the command line share them.

#include <QList>
#include <QString>
#include <memory>

class QSettings;

namespace velunor {

struct CheckRules {
    QString key;   // "rubber", "flash", "polymer", "custom": the command line's names
    QString title; // as the user sees it
    double strokeMm = 0.1;
    double gapMm = 0.4;
    double letterMm = 1.5;

    bool operator==(const CheckRules &) const = default;
};

// Microtext (a ring line whose glyphs are all below 1 mm em size) is a security element, kept
// only to its own minimums.
constexpr double MicrotextEmMm = 1.0;
constexpr double MicrotextLetterMm = 0.5;
constexpr double MicrotextStrokeMm = 0.08;

// "Резина (лазер)", "Флэш", "Полимер".
QList<CheckRules> builtInRules();
CheckRules rubberRules();

// The four rule sets with "Свои" taken from settings (rubber numbers until the user sets them).
QList<CheckRules> allRules(const QSettings &settings);

// The rule set named key (built in or "custom"); an empty key when the name is unknown.
CheckRules rulesByKey(const QString &key, const QSettings &settings);

// The rule set last chosen (rubber when none was), and storing a choice.
CheckRules chosenRules(const QSettings &settings);
void storeChosenRules(QSettings &settings, const QString &key);

// Stores the numbers of "Свои".
void storeCustomRules(QSettings &settings, const CheckRules &rules);

// The settings the window and the command line keep the rule sets in.
std::unique_ptr<QSettings> checkSettings();

} // namespace velunor
