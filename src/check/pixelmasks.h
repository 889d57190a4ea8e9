#pragma once
// Masks of a checked seal picture and the measures taken on them. Internal to the design check:
// the masks are OpenCV matrices of 8-bit pixels, 255 inside and 0 outside.

#include <QImage>
#include <opencv2/core.hpp>
#include <vector>

namespace velunor::check {

// 255 where the picture is not white.
cv::Mat inkMask(const QImage &picture);

// The morphological opening of region by a disc of the given radius (pixels), through two
// distance transforms: disc centres are the pixels at least radius deep, and a pixel stays when
// it lies closer than radius to one. depth receives the first transform (how far each pixel of
// the region lies from its edge).
cv::Mat openByDisc(const cv::Mat &region, double radiusPx, cv::Mat &depth);

// A connected piece of a mask with the deepest point of depth inside it (the first in reading
// order where several are as deep).
struct Blob {
    cv::Rect box;
    int area = 0;
    float maxDepth = 0;
    cv::Point deepest;
    int label = 0; // its number in labels
};
// labels, when given, receives the pieces' numbers (32-bit, 0 off the mask).
std::vector<Blob> blobsOf(const cv::Mat &mask, const cv::Mat &depth, int minArea, cv::Mat *labels = nullptr);

// Whether a piece that an opening by a disc of width widthPx removed is only the tip of a shape
// narrowing to a point (or a corner): it touches what the opening kept and reaches no farther
// from it than tipReachPx. A stroke too thin to make stays thin along its length; a tip widens
// to the kept ink within about the disc's width.
bool isTip(const Blob &piece, const cv::Mat &labels, const cv::Mat &kept, double tipReachPx);

// Distance of every pixel to the nearest pixel of mask (0 on the mask).
cv::Mat distanceTo(const cv::Mat &mask);

} // namespace velunor::check
