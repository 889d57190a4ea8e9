#pragma once
// The design check ("Проверка макета"): renders the seal at a check resolution and reports what
// would fail in manufacture under a rule set — ink strokes too thin for the die, white gaps the
// ink would fill, letters too small, texts that run into each other or into the frame, ink
// outside the outline — each with its place on the seal and its measured value. Microtext ring
// lines are listed as notes and held only to the microtext minimums.

#include "check/checkrules.h"
#include "check/finding.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace velunor {

struct SealDocument;

constexpr double CheckPixelsPerMm = 50;
// Larger seals are checked at a lower resolution, so the picture stays within this side.
constexpr int MaxCheckSidePx = 6000;

struct CheckResult {
    bool drawn = false;            // false when there is no outline to check
    QString problem;               // why the design could not be checked, when it is not the outline
    std::vector<Finding> findings; // faults first, notes (microtext) last
    QImage picture;                // the seal as checked
    double pxPerMm = 0;

    int faultCount() const;
    // Pixel of the checked picture at a seal point, and the pixel box of a seal box.
    QPointF toPixel(QPointF mm) const;
    QRectF toPixel(const QRectF &mm) const;
};

CheckResult checkDesign(const SealDocument &doc, const CheckRules &rules, double pxPerMm = CheckPixelsPerMm);

} // namespace velunor
