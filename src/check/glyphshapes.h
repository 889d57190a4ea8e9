#pragma once
// Every glyph of a checked render drawn on its own: its mask, its place in the picture, the text
// it belongs to and its size as drawn. Internal to the design check.

#include "render/renderlog.h"
#include "render/sealhits.h"

#include <QChar>
#include <QSize>
#include <opencv2/core.hpp>
#include <vector>

namespace velunor::check {

struct GlyphShape {
    cv::Rect box;                // in the picture
    cv::Mat mask;                // box-sized, 255 on the glyph
    std::vector<cv::Point> cell; // the glyph's cell, a turned rectangle in the picture
    int run = 0;                 // one number per text: see runOf()
    int line = 0;                // ring line or centre line, from 1
    int charIndex = 0;           // the character's place in its editor line, from 0
    QChar ch;
    bool bottom = false; // bottom text of its ring line
    bool centre = false; // a line of the centre block
    bool white = false;  // drawn white on an inverted ring's band
    bool letter = false; // a letter or a digit (what the letter minimum is about)
    double emMm = 0;     // em size as drawn
    double letterMm = 0; // cap height as drawn
};

// The text a glyph belongs to: ring line n top 2n, bottom 2n + 1; centre line k 1000 + k.
int runOf(const PlacedGlyph &glyph);
// The text of a run as an element of the seal (named with elementName).
SealElement textElementOfRun(int run);

// Draws each logged glyph alone, the way the render drew it. Glyphs that leave no ink (spaces)
// are left out.
std::vector<GlyphShape> drawGlyphShapes(const std::vector<PlacedGlyph> &glyphs, int sealSizeMm, QSize picture);

} // namespace velunor::check
