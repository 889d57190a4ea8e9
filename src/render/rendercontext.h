#pragma once
// State of one render: the running inward distance of the layers, the stop distance, the
// target's centre and scale, scratch contours, progress and the working values the render
// hands back. Created by preview over a const document, dropped after.

#include "document/records.h"
#include "geometry/contourcache.h"
#include "render/glyphrecord.h"
#include "render/glyphrenderer.h"
#include "render/preview.h"
#include "render/rastercanvas.h"
#include "render/renderlog.h"
#include "render/sealcanvas.h"
#include "render/workingvalues.h"

#include <QPainter>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velunor {

struct SealDocument;

// Forwards progress to a listener only when the whole percentage or the stage changes, so a
// million-cell band reports about a hundred times, not a million.
class ProgressReporter {
public:
    explicit ProgressReporter(ProgressCallback callback) : m_callback(std::move(callback)) {}

    bool active() const { return bool(m_callback); }
    void report(const QString &stage, int percent)
    {
        if (!m_callback || (percent == m_lastPercent && stage == m_lastStage))
            return;
        m_lastPercent = percent;
        m_lastStage = stage;
        m_callback(stage, percent);
    }
    void clear()
    {
        m_lastPercent = -2;
        m_lastStage.clear();
        if (m_callback)
            m_callback(QString(), -1);
    }

private:
    ProgressCallback m_callback;
    int m_lastPercent = -2;
    QString m_lastStage;
};

// Segments of the outline that are drawn: a polyline's last segment while it still follows
// the mouse is left out.
int32_t drawnSegmentCount(const SealDocument &doc);

struct RenderContext {
    RenderContext(const SealDocument &document, SealCanvas &target, ProgressCallback callback);
    // Draws on a raster through its own RasterSealCanvas.
    RenderContext(const SealDocument &document, RasterCanvas &target, ProgressCallback callback);
    ~RenderContext();

private:
    std::unique_ptr<SealCanvas> m_ownCanvas;

public:
    const SealDocument &doc;
    SealCanvas &canvas;
    ProgressReporter progress;
    RenderWorkingValues working; // starts as the document's, handed back at the end

    int32_t segmentCount() const { return drawnSegmentCount(doc); }

    double ringOffsetMm = 0.0; // RingOffset
    double ringOffsetLimitMm = 2147483647.0;
    int32_t targetCentreX = 0;
    int32_t targetCentreY = 0;
    int32_t targetSizePx = 0;
    QString progressStageLabel;
    int64_t progressTotal = 0;
    int64_t progressDone = 0;
    int64_t visitedBandCells = 0;       // picture-band cells looked at (tests, diagnostics)
    int64_t inscribedSegmentChecks = 0; // work of the search for a polyline's room inside

    std::unique_ptr<OutlineTable> offsetContourA;
    std::unique_ptr<OutlineTable> offsetContourB;

    // Text layers.
    std::vector<GlyphRecord> topGlyphs;
    std::vector<GlyphRecord> bottomGlyphs;
    std::vector<GlyphRecord> runGlyphs;
    // Where runGlyphs begins in its editor line (a run split over the sides is laid in parts).
    int runFirstChar = 0;
    std::span<const ContourSample> textSamples;        // samples 0..L of the ring being laid
    std::shared_ptr<const SampledContour> textContour; // holds them

    // Lays the run on this contour from now on.
    void useTextContour(std::shared_ptr<const SampledContour> contour)
    {
        textContour = std::move(contour);
        textSamples = textContour->samples;
    }
    uint32_t ringBandColor = 0;

    // When set, every glyph placed is recorded here as well (tests, the design check).
    using PlacedGlyph = velunor::PlacedGlyph;
    std::vector<PlacedGlyph> *placementLog = nullptr;
    std::vector<PlacedPicture> *pictureLog = nullptr;
    std::vector<PlacedStroke> *strokeLog = nullptr;
    // When set, every stretch of contour a ring text is laid on is recorded here.
    std::vector<LaidStretch> *stretchLog = nullptr;
    // When set, receives the inward distance of the free centre.
    double *freeCentreOffsetMm = nullptr;

    GlyphRenderer &glyphs();
    // Ends glyph drawing; the target can then be read or converted.
    void finishText();

    // Counts one unit of work of a final render and reports the percentage.
    void step()
    {
        ++progressDone;
        if (progress.active() && progressTotal > 0)
            progress.report(progressStageLabel, int(progressDone * 100 / progressTotal));
    }

private:
    std::unique_ptr<GlyphRenderer> m_glyphs;
};

} // namespace velunor
