#pragma once
// Fitting text to its place ("Вписать"): the widest characters at which a ring line's texts fit
// their contour, and the largest centre text that fits the free centre. Both only compute a
// value; the caller stores it like any typed field.

#include <QString>

namespace velunor {

struct SealDocument;

constexpr int MinFitWidthPercent = 30;
constexpr int MaxFitWidthPercent = 100;

struct RingFit {
    int widthPercent = MaxFitWidthPercent; // what "Ширина симв." of the ring line should be
    bool fits = true;                      // false: even the narrowest width is too wide
};

// The largest "Ширина симв." (charWidthPercent, 30..100) of ring line `ring` at which its top and
// bottom texts fit their stretch of contour, with at least one character's gap where the top
// text ends and the bottom text begins (and the reverse); on a layout split by sides, each
// side's words with half a character to spare at either end. A ring line without text keeps
// its width.
RingFit fitRingWidth(const SealDocument &doc, int ring);

struct CentreFit {
    double mmPerPoint = 0; // what "мм на пт" of the centre text should be
    bool fits = true;      // false: not even the smallest size fits
};

// The largest "мм на пт" of the centre text (centreMmPerPoint, which scales the whole block) at
// which every line lies inside the free centre, keeping marginMm from its edge. An empty centre
// text keeps its size.
CentreFit fitCentreText(const SealDocument &doc, double marginMm);

// Fits every ring line with text and then the centre text (the command line's render --fit).
// Returns the numbers of the ring lines that do not fit even at the narrowest width, and 0 for a
// centre text that does not fit.
QList<int> fitAllText(SealDocument &doc, double marginMm);

} // namespace velunor
