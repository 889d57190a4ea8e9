#pragma once
// What the design check may spend on one design, so that every design a file can hold is
// checked in seconds or refused at once with the part that is too much. The check draws every
// glyph alone and measures the gaps between the glyphs of different texts that come near each
// other, so its work grows with the glyphs, the pixels of their boxes and the pixels of near
// pairs. A real design (the templates, fifty full rings on both sides, a microtext rim) stays
// far inside each bound.

#include "render/renderlog.h"

#include <QSize>
#include <QString>
#include <vector>

namespace velunor {

struct SealDocument;

// Letters of all texts together; fifty full rings on both sides hold about 4500.
inline constexpr qint64 MaxCheckGlyphs = 12000;
// Pixels of the glyph boxes (each glyph is drawn alone in its box), in pictures of the check
// side squared: letters side by side cover the picture about once at most.
inline constexpr double MaxCheckGlyphCover = 8;
// Pixels where the boxes of near glyph pairs meet, also in pictures (the templates come to 1.5,
// a seal whose centre text runs far over the rings to 13): each near pair's gap is measured
// there.
inline constexpr double MaxCheckPairCover = 40;
// Pairs of letters whose cells overlap by more than a quarter (the templates have up to 35,
// where a letter's accent meets the next one): each is a finding of its own.
inline constexpr qint64 MaxCheckOverlaps = 500;

// Why the design is too much to check before anything is drawn (too many letters, a text beyond
// the design file's bounds); empty when it may be checked.
QString checkGlyphCountProblem(const SealDocument &doc);

// Why the glyphs the check's render laid out are too much to measure, naming the text that
// weighs most ("Строка 3, верхний текст: знаки слишком велики или налезают друг на друга…");
// empty when they may be measured. reachPx is how far apart the check measures glyphs.
QString checkGlyphWorkProblem(const std::vector<PlacedGlyph> &glyphs, QSize picture, int reachPx);

} // namespace velunor
