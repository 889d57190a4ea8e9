#include "render/rendercontext.h"

#include "document/sealdocument.h"
#include "text/sealfonts.h"

#include <algorithm>

namespace velunor {

int32_t drawnSegmentCount(const SealDocument &doc)
{
    return std::clamp(doc.outlineNodeCount - (doc.polylineOpenEnd ? 1 : 0), 0, OutlineTableSize - 2);
}

RenderContext::RenderContext(const SealDocument &document, RasterCanvas &target, ProgressCallback callback)
    : doc(document), canvas(target), progress(std::move(callback)), working(RenderWorkingValues::of(document)),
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

QPainter &RenderContext::glyphPainter()
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&canvas.image());
    return *m_painter;
}

void RenderContext::finishText()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

} // namespace velunor
