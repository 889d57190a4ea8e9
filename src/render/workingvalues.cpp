#include "render/workingvalues.h"

#include "document/sealdocument.h"

namespace velunor {

RenderWorkingValues RenderWorkingValues::of(const SealDocument &doc)
{
    RenderWorkingValues v;
    v.outlineRadiusMm = doc.outlineRadiusMm;
    v.finalRender = doc.finalRender;
    v.ringLineCursor = doc.ringLineCursor;
    v.layingBottomRun = doc.layingBottomRun;
    v.contourLength = doc.contourLength;
    v.minimalIndent = doc.minimalIndent;
    return v;
}

void RenderWorkingValues::writeTo(SealDocument &doc) const
{
    doc.outlineRadiusMm = outlineRadiusMm;
    doc.finalRender = finalRender;
    doc.ringLineCursor = ringLineCursor;
    doc.layingBottomRun = layingBottomRun;
    doc.contourLength = contourLength;
    doc.minimalIndent = minimalIndent;
}

} // namespace velunor
