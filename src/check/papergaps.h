#pragma once
// Narrow paper between two inks, measured as a stamp maker does. Internal to the design check.
//
// A gap is paper that ink spreading from two separate stretches of ink edge would close: the
// channel between two letters, between the parts of one letter (a breve and its И), between two
// lines, round a counter too small to stay open. It is measured where it is narrowest, straight
// across from one ink edge to the other. The sharp inner corner where two sides of one ink
// edge meet (the V inside М, the wedge where the diagonal of И joins a stem) also holds paper
// that is narrow near its apex, but spreading ink only rounds that corner off; it is no gap.

#include <opencv2/core.hpp>
#include <vector>

namespace velunor::check {

class Coverage;

struct PaperGap {
    cv::Rect box;                   // the crossings that make up the gap
    cv::Mat mask;                   // box-sized, 255 on the paper of those crossings
    double widthPx = 0;             // narrowest width
    cv::Point2d place;              // middle of the narrowest crossing
    cv::Point sideA, sideB;         // the ink pixels either side of the narrowest crossing
    std::vector<cv::Point> inkEnds; // ink pixels at the ends of its crossings (a sample, for naming)
    bool counter = false;           // a closed counter too small to stay open
};

// Every gap narrower than limitPx whose paper lies in within (255 there).
// ink is the ink mask (255 on every pixel that is not white), coverage how much of each pixel the
// ink covers (see Coverage): where the edges are antialiased, widths are told
// to a fraction of a pixel from it; the render the check makes has hard edges, so there they
// are whole pixels of paper.
std::vector<PaperGap> findPaperGaps(const cv::Mat &ink, const Coverage &coverage, const cv::Mat &within,
                                    double limitPx);

} // namespace velunor::check
