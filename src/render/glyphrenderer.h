#pragma once
// Draws seal text one glyph at a time: getcharl gives a glyph's advance along its line, putchar
// draws it scaled, rotated and aligned to an anchor pixel straight onto the target picture.
//
// One render owns one GlyphRenderer: it holds the measuring state (the face the rotation drift
// was last measured for, the drift ratio, cached font sizes and extents). Creating a new one, or
// calling invalidateCalibration(), makes the next glyph measure the drift again.

#include "render/cellfont.h"
#include "render/glyphgeometry.h"
#include "render/glyphrecord.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

class QPainter;

namespace velunor {

class SealCanvas;
struct ResolvedGlyph;

// Extent of a glyph on the measuring canvas (a font of 1000 points): advance and cell height in
// pixels. Only their ratio is used.
struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// The sizes and colour of the glyph being drawn, for drawRotatedGlyph.
struct GlyphCellPaint {
    int32_t h0 = 0;     // cell height of the probe fonts
    int32_t w = 0;      // wanted width of the glyph
    int32_t h = 0;      // cell height of the final font
    uint32_t color = 0; // 0x00BBGGRR, already resolved (no ink alias)
};

class GlyphRenderer {
public:
    // sealSizeMm is the side of the design field (the document's sealSizeMm); inkColor replaces
    // the colours 0 and 0x80000000 of glyphs (0x00BBGGRR).
    GlyphRenderer(int32_t sealSizeMm, uint32_t inkColor);

    // The advance of the glyph along its line in millimetres: its cell width scaled so that its
    // cell height is sizeMm, times widthPercent. sizePx and heightPercent do not change it.
    long double getcharl(const GlyphRecord &glyph, int32_t sizePx, int32_t widthPercent, int32_t heightPercent);

    // Draws one glyph on canvas (a painter open on the target picture). Leaves the painter's
    // state (pen, font, transform, background mode, composition) as it found it.
    void putchar(const GlyphRecord &glyph, const GlyphPlacement &placement, QPainter &canvas);
    // The same glyph on a seal canvas (raster or vector).
    void putchar(const GlyphRecord &glyph, const GlyphPlacement &placement, SealCanvas &canvas);

    // What every render does first: forget the face the drift was measured for.
    void invalidateCalibration();

    // The layout putchar uses for a glyph, without drawing (for the text layout and for tests).
    GlyphLayout layout(const GlyphRecord &glyph, const GlyphPlacement &placement);

    // Measuring canvas: extent of the glyph's character in its face and style.
    TextExtent measure(const GlyphRecord &glyph);

    // Draws text rotated by escapement with the cell's top-left corner at (x, y), the glyph
    // exactly paint.w pixels wide, found with two probe fonts. nudge draws exact multiples of
    // 90° 0.1° lower. Returns the escapement used.
    int32_t drawRotatedGlyph(QPainter &canvas, int32_t x, int32_t y, int32_t escapement, const ResolvedGlyph &text,
                             const FontFace &face, const GlyphCellPaint &paint, bool nudge);

    // Measures how far a glyph drawn at −0.1° lies from the same glyph drawn upright, as a
    // fraction of the glyph's height, for the face of fontName. Runs at every change of face;
    // the drawing itself is done once per face and renderer, since it always gives the same.
    void calibrateRotationDrift(const QString &fontName, uint8_t charset);

    const QString &calibratedFontName() const { return m_calibratedFontName; }
    double rotationDriftRatio() const { return m_rotationDriftRatio; }
    int calibrationCount() const { return m_calibrationCount; }

    // Probe widths of the last drawRotatedGlyph (0 before any), in pixels. They are kept to a
    // fraction of a pixel: whole-pixel probes of a narrow glyph at preview sizes would miss the
    // wanted width by up to half.
    double glyphProbeWidth1() const { return m_probeWidth1; }
    double glyphProbeWidth2() const { return m_probeWidth2; }
    // The average width the final font of the last drawRotatedGlyph was asked for.
    double glyphAverageWidth() const { return m_averageWidth; }

    int32_t sealSizeMm() const { return m_sealSizeMm; }
    uint32_t inkColor() const { return m_inkColor; }

private:
    // What putchar draws: the fitted font, the reference point and the text. Empty when the
    // glyph draws nothing.
    struct PreparedGlyph;
    std::optional<PreparedGlyph> prepare(const GlyphRecord &glyph, const GlyphPlacement &placement);
    // The final font of drawRotatedGlyph, found with the two probes; *used gets the escapement.
    CellFont fittedFont(int32_t escapement, const ResolvedGlyph &text, const FontFace &face,
                        const GlyphCellPaint &paint, bool nudge, int32_t *used);
    TextExtent measureText(const FontFace &face, const QString &text);
    static FontFace faceOf(const GlyphRecord &glyph, const QString &family);

    int32_t m_sealSizeMm;
    uint32_t m_inkColor;
    // Empty with m_calibrated false: nothing measured yet in this render.
    QString m_calibratedFontName;
    bool m_calibrated = false;
    double m_rotationDriftRatio = 0.0;
    int m_calibrationCount = 0;
    double m_probeWidth1 = 0;
    double m_probeWidth2 = 0;
    double m_averageWidth = 0;
    CellFontCache m_cellSizes;
    QHash<QString, TextExtent> m_extents;
    QHash<QString, double> m_measuredDrift; // by drawing family
    QImage m_scratch;
};

} // namespace velunor
