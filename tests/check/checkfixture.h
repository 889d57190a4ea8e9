#pragma once
// Small designs made for the design check: a circle with no frame and no text, to which a test
// adds the one thing it is about.

#include "check/designcheck.h"
#include "document/sealdocument.h"
#include "text/richtext.h"

#include <algorithm>

namespace velunor::test {

inline CharStyle textStyle(double points)
{
    CharStyle s;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.pointSize = points;
    return s;
}

// A 40 mm circle of radius 18 with nothing drawn but an inner line of the given width (0: none)
// right at the outline.
inline SealDocument bareCircle(double lineMm = 0)
{
    SealDocument doc;
    doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = 18;
    doc.frameLine1Mm = lineMm;
    doc.frameGapMm = doc.frameLine2Mm = 0;
    doc.centreOutlineMm = 0;
    doc.pictureEnabled.fill(0);
    doc.ringLine(1).topIndentMm = doc.ringLine(1).bottomIndentMm = 0;
    return doc;
}

inline int countOf(const CheckResult &r, FindingKind kind)
{
    return int(std::count_if(r.findings.begin(), r.findings.end(), [&](const Finding &f) { return f.kind == kind; }));
}

inline const Finding *firstOf(const CheckResult &r, FindingKind kind)
{
    for (const Finding &f : r.findings) {
        if (f.kind == kind)
            return &f;
    }
    return nullptr;
}

// The finding lives in the result: a result about to be destroyed would leave it dangling.
const Finding *firstOf(CheckResult &&, FindingKind) = delete;

} // namespace velunor::test
