#pragma once
// "Natural" variation of a stamp: a hand never puts a seal twice at the same angle and place, and
// a document whose every page carries a pixel-identical impression looks printed. Each page gets
// its own small tilt and shift, drawn from a seed so that a run can be repeated exactly. The
// numbers of a page depend only on the seed and the page's index, so stamping other pages, or
// fewer, leaves them alone.

#include <QPointF>
#include <QString>
#include <cstdint>

namespace velunor {

struct Variation {
    double tiltDeg = 0; // the tilt lies within ±tiltDeg
    double shiftMm = 0; // each of the two offsets lies within ±shiftMm
    uint64_t seed = 0;

    bool isOff() const { return tiltDeg <= 0 && shiftMm <= 0; }
};

struct PageJitter {
    double angleDeg = 0;
    QPointF offsetMm;
};

PageJitter jitterFor(const Variation &variation, int pageIndex);

// A seed for one file of a folder, so that the files of one run differ from each other while the
// run can still be repeated from its seed.
uint64_t seedForFile(uint64_t seed, const QString &fileName);

// A seed drawn afresh, for a run that was given none (reported so it can be repeated).
uint64_t freshSeed();

} // namespace velunor
