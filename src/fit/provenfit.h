#pragma once
// "Вписать" held to the design check: a ring line's character width (and, below the narrowest
// width, its letter size), the centre text's size, width and spacing are searched together, and
// a setting counts as fitting only when the check under the chosen rule set finds nothing wrong
// with that text (gaps between its letters and stroke widths included). Text is never made
// larger than it was and never removed; where no setting passes, the best one found is kept and
// the report says what could not be done and by how much.

#include "check/checkrules.h"
#include "check/finding.h"

#include <QStringList>
#include <vector>

namespace velunor {

class RichText;
struct SealDocument;

struct FitReport {
    bool passed = false; // the design as left passes the rule set
    QStringList changes; // what was changed, one line each ("строка 1: ширина символов 100 → 72 %")
    QStringList failures;        // what could not be fitted and by how much, one line each
    QStringList briefFailures;   // the same without the finding that tells it, for a status line
    std::vector<Finding> faults; // the faults the check still finds in the design as left
    QString problem;             // why the design could not be checked at all
    // Of a ring line's fit: the factor its letter sizes were scaled by (below the narrowest
    // width only), for a caller that applies the fit to its own editors.
    double ringLetterScale = 1;
};

// Scales every character of line `line` (from 0) of text by factor, to half points as typed, in
// place: an editor showing the text sees the change.
void scaleLineLetters(RichText &text, int line, double factor);

// Fits ring line `ring` (from 1).
FitReport fitRingLineToRules(SealDocument &doc, int ring, const CheckRules &rules);
// Fits the centre text.
FitReport fitCentreToRules(SealDocument &doc, const CheckRules &rules);
// Fits the centre text, then every ring line with text (the command line's fit, render --fit,
// batch rows).
FitReport fitDesignToRules(SealDocument &doc, const CheckRules &rules);

// One line: what was done, or the first thing that could not be; brief leaves out the check's
// own words about the finding, for a status line.
QString fitSummary(const FitReport &report, bool brief = false);

} // namespace velunor
