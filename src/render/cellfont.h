#pragma once
// Fonts asked for the way seal text describes them: by cell height (ascent + descent, not the em
// size) and average character width in pixels, drawn rotated by an escapement (tenths of a degree,
// counter-clockwise on the picture) about the top-left corner of the cell. Built on Qt's font
// engine, always without anti-aliasing: a pixel is ink or it is not.
//
// Qt scales fonts by integer em sizes; the em size whose ascent + descent comes closest to the
// cell height is used and the small remainder, like the average width, is applied as a scale of
// the drawing.

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <unordered_map>

class QColor;
class QPainter;
class QTransform;

namespace velunor {

class SealCanvas;

struct FontFace {
    QString family;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontFace &) const = default;
};

struct FontRequest {
    FontFace face;
    int32_t cellHeight = 0;  // pixels; 0 or less draws nothing
    double averageWidth = 0; // pixels; 0 keeps the face's own proportions
    int32_t escapement = 0;  // tenths of a degree, counter-clockwise on the picture
};

// Largest em size asked of Qt; larger cells are reached by scaling the drawing.
constexpr int MaxFontPixelSize = 2048;
// Cells beyond this many pixels are not drawn: no picture of the program is that large, and
// such sizes only come from damaged input.
constexpr int32_t MaxCellPixels = 200000;

// A QFont for a face at an integer em size, never anti-aliased.
QFont makeFont(const FontFace &face, int pixelSize);

// Cell height (ascent + descent, whole pixels) of a face at an em size.
int32_t cellHeightAt(const FontFace &face, int pixelSize);

// A face at one em size with what the glyph code asks of it, measured once.
struct SizedFace {
    QFont font;
    int ascent = 0;
    int descent = 0;
    double averageWidth = 0.0;
    QHash<QString, double> advances;
    QHash<QString, QPainterPath> outlines;

    double advance(const QString &text);
    // The outline of text with its base line at y = ascent (the cell's top at 0), underline and
    // strike-out included and joined to the glyph (their union).
    const QPainterPath &outline(const QString &text);
};

// Remembers which em size gives which cell height and the faces at the sizes used; one render
// owns one.
class CellFontCache {
public:
    // The em size whose ascent + descent is closest to cellHeight (exact where one exists; on a
    // tie the smaller), at most MaxFontPixelSize.
    int pixelSizeForCell(const FontFace &face, int32_t cellHeight);

    // The face at an em size. The reference stays valid as long as the cache.
    SizedFace &sized(const FontFace &face, int pixelSize);

private:
    QHash<QString, int> m_sizes;
    QHash<QString, double> m_cellPerPixel;
    std::unordered_map<QString, SizedFace> m_faces;
};

class CellFont {
public:
    CellFont(const FontRequest &request, CellFontCache &sizes);

    // True when the font cannot draw anything (cell height 0 or less, or beyond MaxCellPixels).
    bool isNull() const { return m_null; }

    // Advance width of text in pixels, as drawn (average width applied). Qt measures in
    // fractions of a pixel, and so does this.
    double textWidth(const QString &text) const;

    // Draws text with a transparent background, the cell's top-left corner at (x, y), rotated by
    // the escapement about that corner. Leaves the painter's state as it found it. The glyph is
    // filled as an outline without anti-aliasing: Qt's own text drawing anti-aliases large
    // rotated glyphs and decorations whatever the font asks.
    void draw(QPainter &canvas, int32_t x, int32_t y, const QString &text, const QColor &color) const;
    // The same glyph handed to a seal canvas as its outline and placement (colour 0x00BBGGRR).
    void draw(SealCanvas &canvas, int32_t x, int32_t y, const QString &text, uint32_t bgr) const;

    const QFont &font() const;
    int pixelSize() const { return m_pixelSize; }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }

private:
    FontRequest m_request;
    SizedFace *m_sized = nullptr;
    int m_pixelSize = 0;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    bool m_null = true;
};

} // namespace velunor
