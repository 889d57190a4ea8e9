#include "render/rendercontext.h"

#include "document/sealdocument.h"
#include "render/rastersealcanvas.h"
#include "text/sealfonts.h"

#include <algorithm>

namespace velunor {

int32_t drawnSegmentCount(const SealDocument &doc)
{
    return std::clamp(doc.outlineNodeCount - (doc.polylineOpenEnd ? 1 : 0), 0, OutlineTableSize - 2);
}

RenderContext::RenderContext(const SealDocument &document, SealCanvas &target, ProgressCallback callback)
    : doc(document), canvas(target), progress(std::move(callback)), working(RenderWorkingValues::of(document)),
      offsetContourA(std::make_unique<OutlineTable>()), offsetContourB(std::make_unique<OutlineTable>())
{
}

RenderContext::RenderContext(const SealDocument &document, RasterCanvas &target, ProgressCallback callback)
    : m_ownCanvas(std::make_unique<RasterSealCanvas>(target)), doc(document), canvas(*m_ownCanvas),
      progress(std::move(callback)), working(RenderWorkingValues::of(document)),
      offsetContourA(std::make_unique<OutlineTable>()), offsetContourB(std::make_unique<OutlineTable>())
{
}

RenderContext::~RenderContext()
{
    finishText();
}

GlyphRenderer &RenderContext::glyphs()
{
    if (!m_glyphs) {
        ensureSealFonts();
        m_glyphs = std::make_unique<GlyphRenderer>(doc.sealSizeMm, doc.inkColor);
    }
    return *m_glyphs;
}

void RenderContext::finishText()
{
    canvas.finish();
}

} // namespace velunor
