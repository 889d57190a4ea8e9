#pragma once
// Masks of a checked seal picture and the measures taken on them. Internal to the design check:
// the masks are OpenCV matrices of 8-bit pixels, 255 inside and 0 outside.

#include <QImage>
#include <algorithm>
#include <array>
#include <opencv2/core.hpp>
#include <vector>

namespace velunor::check {

// 255 where the picture is not white.
cv::Mat inkMask(const QImage &picture);

// How much of each pixel the ink covers, 0 (white) to 1: the pixel's darkness against the
// darkest ink of the picture. A seal's inks are strong colours, so the channel that darkens
// most tells the coverage of an edge pixel the painter antialiased. Read from the picture itself
// through a table of the 256 darknesses, so no image-sized matrix of shares is made for the few
// places that are measured.
class Coverage {
public:
    Coverage() = default;
    explicit Coverage(const QImage &picture);
    int width() const { return rgb.width(); }
    int height() const { return rgb.height(); }
    float at(int x, int y) const
    {
        const QRgb c = reinterpret_cast<const QRgb *>(rgb.constScanLine(y))[x];
        return shareOf[size_t(255 - std::min({qRed(c), qGreen(c), qBlue(c)}))];
    }
    float at(cv::Point p) const { return at(p.x, p.y); }

private:
    QImage rgb;
    std::array<float, 256> shareOf{};
};

// The width of the ink through a point: the shortest chord through it across the ink, its
// coverage summed along the chord (so an edge pixel counts for what it covers), looking no
// farther than reachPx either way. sidePx, when given, receives how far the ink runs from the
// point at right angles to that chord on its shorter side: less than half the width at the
// rounded end of a stroke, where the chords grow short without the stroke growing thin.
double chordWidth(const Coverage &coverage, cv::Point2d at, double reachPx, double *sidePx = nullptr);

// The morphological opening of region by a disc of the given radius (pixels): disc centres are
// the pixels at least radius deep (no paper pixel closer than radius, as the distance transform
// of region tells it to the float), and a pixel stays when it lies closer than radius to one.
// Found by an erosion and a dilation with that disc, which cost far less than the two distance
// transforms they stand for.
cv::Mat openByDisc(const cv::Mat &region, double radiusPx);

// How far each pixel of region lies from its edge (the distance transform of region), worked
// out over box grown by margin only: exact wherever the nearest pixel off the region lies within
// the margin. origin receives the top-left pixel of the returned matrix in region.
cv::Mat depthAround(const cv::Mat &region, const cv::Rect &box, int margin, cv::Point &origin);

// A connected piece of a mask with the deepest point of depth inside it (the first in reading
// order where several are as deep).
struct Blob {
    cv::Rect box;
    int area = 0;
    float maxDepth = 0;
    cv::Point deepest;
    int label = 0; // its number in labels
};
// labels, when given, receives the pieces' numbers (32-bit, 0 off the mask). Without depth
// (an empty matrix) maxDepth and deepest are left for the caller (see deepestOf).
std::vector<Blob> blobsOf(const cv::Mat &mask, const cv::Mat &depth, int minArea, cv::Mat *labels = nullptr);

// Sets the piece's maxDepth and deepest from depth, whose top-left pixel lies at origin.
void deepestOf(Blob &piece, const cv::Mat &labels, const cv::Mat &depth, cv::Point origin);

// Whether a piece that an opening by a disc of width widthPx removed is only the tip of a shape
// narrowing to a point (or a corner): it touches what the opening kept and reaches no farther
// from it than tipReachPx. A stroke too thin to make stays thin along its length; a tip widens
// to the kept ink within about the disc's width.
bool isTip(const Blob &piece, const cv::Mat &labels, const cv::Mat &kept, double tipReachPx);

// Distance of every pixel to the nearest pixel of mask (0 on the mask).
cv::Mat distanceTo(const cv::Mat &mask);

} // namespace velunor::check
