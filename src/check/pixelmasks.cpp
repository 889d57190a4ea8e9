#include "check/pixelmasks.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <opencv2/imgproc.hpp>

namespace velunor::check {

cv::Mat inkMask(const QImage &picture)
{
    const QImage rgb =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // Qt gives a null picture where memory runs out (for the picture or its conversion); an
    // empty mask would stop a morphology step with a library error instead of saying so.
    if (rgb.isNull())
        throw std::bad_alloc();
    const int width = rgb.width(), height = rgb.height();
    cv::Mat mask(height, width, CV_8U);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        auto *out = mask.ptr<uchar>(y);
        for (int x = 0; x < width; ++x)
            out[x] = (line[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0 : 255;
    }
    return mask;
}

Coverage::Coverage(const QImage &picture)
    : rgb(picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32))
{
    if (rgb.isNull())
        throw std::bad_alloc();
    uchar darkest = 0;
    for (int y = 0; y < rgb.height() && darkest < 255; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            darkest = std::max(darkest, uchar(255 - std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])})));
    }
    // The shares as a conversion of the darknesses to float with that scale gives them, to the bit.
    cv::Mat darkness(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i)
        darkness.at<uchar>(i) = uchar(i);
    cv::Mat shares;
    darkness.convertTo(shares, CV_32F, darkest > 0 ? 1.0 / darkest : 0.0);
    for (int i = 0; i < 256; ++i)
        shareOf[size_t(i)] = shares.at<float>(i);
}

namespace {

float sampleAt(const Coverage &coverage, double x, double y)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    if (x0 < 0 || y0 < 0 || x0 + 1 >= coverage.width() || y0 + 1 >= coverage.height())
        return 0;
    const float fx = float(x - x0), fy = float(y - y0);
    return (coverage.at(x0, y0) * (1 - fx) + coverage.at(x0 + 1, y0) * fx) * (1 - fy) +
           (coverage.at(x0, y0 + 1) * (1 - fx) + coverage.at(x0 + 1, y0 + 1) * fx) * fy;
}

} // namespace

double chordWidth(const Coverage &coverage, cv::Point2d at, double reachPx, double *sidePx)
{
    // The coverage between pixel centres is read linearly, whose sum along a line equals the
    // pixels' own sum across an edge: a band of ink w pixels wide sums to w.
    constexpr int Directions = 32;
    constexpr double Step = 0.25;
    double best = 1e9;
    double reachOf[Directions][2] = {};
    double sumOf[Directions] = {};
    for (int k = 0; k < Directions; ++k) {
        const double angle = CV_PI * k / Directions;
        const double ux = std::cos(angle), uy = std::sin(angle);
        double sum = sampleAt(coverage, at.x, at.y) * Step;
        for (int side = 0; side < 2; ++side) {
            const double sign = side ? -1 : 1;
            double t = Step;
            for (; t <= reachPx; t += Step) {
                const float c = sampleAt(coverage, at.x + sign * t * ux, at.y + sign * t * uy);
                if (c <= 0)
                    break;
                sum += c * Step;
            }
            reachOf[k][side] = t;
        }
        sumOf[k] = sum;
    }
    int shortest = 0;
    for (int k = 0; k < Directions; ++k) {
        if (sumOf[k] < best) {
            best = sumOf[k];
            shortest = k;
        }
    }
    if (sidePx) {
        const int across = (shortest + Directions / 2) % Directions;
        *sidePx = std::min(reachOf[across][0], reachOf[across][1]);
    }
    return best;
}

cv::Mat openByDisc(const cv::Mat &region, double radiusPx)
{
    // The disc of the centres: the offsets whose length, as the distance transform gives it (the
    // float root of a whole square) and compares it with the radius (as a float), falls short.
    const float radius = float(radiusPx);
    const int extent = int(std::ceil(radiusPx)) + 1;
    cv::Mat disc = cv::Mat::zeros(2 * extent + 1, 2 * extent + 1, CV_8U);
    for (int y = -extent; y <= extent; ++y)
        for (int x = -extent; x <= extent; ++x)
            disc.at<uchar>(y + extent, x + extent) = std::sqrt(float(x * x + y * y)) < radius ? 1 : 0;
    // Outside the picture counts as the region, as the distance transform has no paper there.
    cv::Mat centres;
    cv::erode(region, centres, disc);
    cv::Mat opened;
    if (radiusPx <= 4) {
        // The disc the opening has always stamped for small radii (a square sum below the square
        // of the radius); it only differs from the one above where rounding does.
        const int r = int(std::ceil(radiusPx - 1e-9)) - 1;
        cv::Mat small = cv::Mat::zeros(2 * r + 1, 2 * r + 1, CV_8U);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                small.at<uchar>(y + r, x + r) = x * x + y * y < radiusPx * radiusPx ? 1 : 0;
        cv::dilate(centres, opened, small);
    } else {
        cv::dilate(centres, opened, disc);
    }
    return opened & region;
}

cv::Mat depthAround(const cv::Mat &region, const cv::Rect &box, int margin, cv::Point &origin)
{
    const cv::Rect grown = cv::Rect(box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin) &
                           cv::Rect(0, 0, region.cols, region.rows);
    origin = grown.tl();
    cv::Mat depth;
    cv::distanceTransform(region(grown), depth, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
    return depth;
}

void deepestOf(Blob &piece, const cv::Mat &labels, const cv::Mat &depth, cv::Point origin)
{
    piece.maxDepth = -1;
    for (int y = piece.box.y; y < piece.box.br().y; ++y) {
        const int *l = labels.ptr<int>(y);
        const float *d = depth.ptr<float>(y - origin.y) - origin.x;
        for (int x = piece.box.x; x < piece.box.br().x; ++x) {
            if (l[x] == piece.label && d[x] > piece.maxDepth) {
                piece.maxDepth = d[x];
                piece.deepest = cv::Point(x, y);
            }
        }
    }
}

std::vector<Blob> blobsOf(const cv::Mat &mask, const cv::Mat &depth, int minArea, cv::Mat *labelsOut)
{
    cv::Mat own;
    cv::Mat &labels = labelsOut ? *labelsOut : own;
    cv::Mat stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::vector<Blob> blobs(size_t(std::max(count, 1)));
    for (int i = 1; i < count; ++i) {
        blobs[size_t(i)].box = cv::Rect(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                                        stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        blobs[size_t(i)].area = stats.at<int>(i, cv::CC_STAT_AREA);
        blobs[size_t(i)].label = i;
        blobs[size_t(i)].maxDepth = -1;
    }
    for (int y = 0; y < labels.rows && !depth.empty(); ++y) {
        const int *l = labels.ptr<int>(y);
        const float *d = depth.ptr<float>(y);
        for (int x = 0; x < labels.cols; ++x) {
            if (l[x] > 0 && d[x] > blobs[size_t(l[x])].maxDepth) {
                blobs[size_t(l[x])].maxDepth = d[x];
                blobs[size_t(l[x])].deepest = cv::Point(x, y);
            }
        }
    }
    std::vector<Blob> kept;
    for (int i = 1; i < count; ++i) {
        if (blobs[size_t(i)].area >= minArea)
            kept.push_back(blobs[size_t(i)]);
    }
    return kept;
}

bool isTip(const Blob &piece, const cv::Mat &labels, const cv::Mat &kept, double tipReachPx)
{
    // Only the piece's surroundings matter: a kept pixel outside this window lies farther away
    // than a tip reaches.
    const int margin = int(std::ceil(tipReachPx)) + 2;
    const cv::Rect window = cv::Rect(piece.box.x - margin, piece.box.y - margin, piece.box.width + 2 * margin,
                                     piece.box.height + 2 * margin) &
                            cv::Rect(0, 0, kept.cols, kept.rows);
    const cv::Mat keptHere = kept(window);
    if (cv::countNonZero(keptHere) == 0)
        return false;
    const cv::Mat distance = distanceTo(keptHere);
    cv::Mat own;
    cv::compare(labels(window), piece.label, own, cv::CMP_EQ);
    double nearest = 0, farthest = 0;
    cv::minMaxLoc(distance, &nearest, &farthest, nullptr, nullptr, own);
    // Touching: a neighbour of a kept pixel, diagonal ones included.
    return nearest < 1.5 && farthest <= tipReachPx;
}

cv::Mat distanceTo(const cv::Mat &mask)
{
    cv::Mat outside;
    cv::bitwise_not(mask, outside);
    cv::Mat distance;
    cv::distanceTransform(outside, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
    return distance;
}

} // namespace velunor::check
