#include "render/rastercanvas.h"

#include "document/colourref.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velunor {

void makeDrawable(QImage &image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

RasterCanvas::RasterCanvas(QImage &image) : m_image(image)
{
    makeDrawable(m_image);
    m_rows = reinterpret_cast<QRgb *>(m_image.bits());
    m_stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    m_width = m_image.width();
    m_height = m_image.height();
}

void RasterCanvas::setPenColour(uint32_t bgr)
{
    m_pen = toQRgb(bgr);
}

void RasterCanvas::setBrushColour(uint32_t bgr)
{
    m_brush = toQRgb(bgr);
}

void RasterCanvas::fill(uint32_t bgr)
{
    m_image.fill(toQRgb(bgr));
}

void RasterCanvas::span(int y, int x0, int x1, QRgb colour)
{
    if (unsigned(y) >= unsigned(m_height))
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width - 1);
    if (x0 > x1)
        return;
    std::fill(m_rows + qsizetype(y) * m_stride + x0, m_rows + qsizetype(y) * m_stride + x1 + 1, colour);
}

void RasterCanvas::polygon(std::span<const QPoint> points)
{
    const size_t n = points.size();
    if (n == 0)
        return;
    int minY = points[0].y(), maxY = points[0].y();
    for (const QPoint &p : points) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    minY = std::max(minY, 0);
    maxY = std::min(maxY, m_height - 1);

    // Interior: pixel centres inside the polygon, even-odd rule.
    double stackXs[16];
    std::vector<double> heapXs;
    double *xs = stackXs;
    if (n > 16) {
        heapXs.resize(n);
        xs = heapXs.data();
    }
    for (int y = minY; y <= maxY; ++y) {
        const double yc = y + 0.5;
        size_t count = 0;
        for (size_t i = 0, previous = n - 1; i < n; previous = i++) {
            const QPoint &a = points[previous];
            const QPoint &b = points[i];
            if (a.y() == b.y())
                continue;
            const double ya = a.y(), yb = b.y();
            if ((yc >= ya && yc < yb) || (yc >= yb && yc < ya))
                xs[count++] = a.x() + (yc - ya) * (b.x() - a.x()) / (yb - ya);
        }
        // Cells of picture bands have four corners: a few crossings, sorted in place.
        if (count <= 4) {
            for (size_t i = 1; i < count; ++i)
                for (size_t j = i; j > 0 && xs[j] < xs[j - 1]; --j)
                    std::swap(xs[j], xs[j - 1]);
        } else {
            std::sort(xs, xs + count);
        }
        for (size_t i = 0; i + 1 < count; i += 2) {
            const int x0 = int(std::ceil(std::clamp(xs[i], -1e9, 1e9) - 0.5));
            const int x1 = int(std::ceil(std::clamp(xs[i + 1], -1e9, 1e9) - 0.5)) - 1;
            span(y, x0, x1, m_brush);
        }
    }

    // Outline, one pixel wide; every vertex starts an edge, so the excluded end points are
    // covered by the next edge.
    for (size_t i = 0; i < n; ++i)
        line(points[i], points[i + 1 < n ? i + 1 : 0]);
    // A polygon squeezed to one point still marks its pixel, so thin bands keep no holes.
    plot(points[0].x(), points[0].y(), m_pen);
}

void RasterCanvas::ellipse(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const double cx = (double(left) + right) / 2.0;
    const double cy = (double(top) + bottom) / 2.0;
    const double a = (double(right) - left) / 2.0;
    const double b = (double(bottom) - top) / 2.0;
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom - 1, m_height - 1);
    for (int y = y0; y <= y1; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        if (dy * dy > 1.0)
            continue;
        const double half = a * std::sqrt(1.0 - dy * dy);
        const int x0 = int(std::ceil(std::max(cx - half, -1e9) - 0.5));
        const int x1 = int(std::floor(std::min(cx + half, 1e9) - 0.5));
        span(y, x0, x1, m_brush);
    }
}

namespace {

// Offset along one axis after k steps of a line walk of `steps` steps that moves `length` pixels
// along that axis: every step on the longer axis, the rounded share of the steps on the other.
struct AxisWalk {
    int64_t length, steps;
    int64_t at(int64_t k) const { return length == steps ? k : (2 * length * k + steps) / (2 * steps); }
};

// Steps k in [0, walk.steps) at which start + sign * walk.at(k) lies in [0, size): a range,
// as the offset grows with k; empty when first > last.
std::pair<int64_t, int64_t> stepsInside(int64_t start, int sign, int64_t size, const AxisWalk &walk)
{
    const int64_t lo = sign > 0 ? -start : start - (size - 1), hi = sign > 0 ? size - 1 - start : start;
    auto firstWhere = [&](auto holds) { // first k in [0, steps] for which holds(k), steps if none
        int64_t from = 0, to = walk.steps;
        while (from < to) {
            const int64_t mid = from + (to - from) / 2;
            if (holds(mid))
                to = mid;
            else
                from = mid + 1;
        }
        return from;
    };
    const int64_t first = firstWhere([&](int64_t k) { return walk.at(k) >= lo; });
    const int64_t last = std::min(firstWhere([&](int64_t k) { return walk.at(k) > hi; }), walk.steps) - 1;
    return {first, last};
}

// Where the walk of a line that may leave the picture enters it: the pixel, the walk's error
// term there and the number of pixels until it leaves (0 if it never enters). Kept out of line
// so that the walk of lines inside the picture stays lean.
struct ClippedWalk {
    int x = 0, y = 0, err = 0;
    int64_t count = 0;
};

Q_NEVER_INLINE ClippedWalk clipWalk(QPoint from, QPoint to, int width, int height)
{
    const int64_t lengthX = std::abs(int64_t(to.x()) - from.x()), lengthY = std::abs(int64_t(to.y()) - from.y());
    const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
    const int64_t steps = std::max(lengthX, lengthY);
    const AxisWalk walkX{lengthX, steps}, walkY{lengthY, steps};
    const auto [firstX, lastX] = stepsInside(from.x(), sx, width, walkX);
    const auto [firstY, lastY] = stepsInside(from.y(), sy, height, walkY);
    const int64_t first = std::max(firstX, firstY), last = std::min(lastX, lastY);
    if (first > last)
        return {};
    const int64_t doneX = walkX.at(first), doneY = walkY.at(first);
    // Each step along x adds -lengthY to the error term, each step along y adds lengthX.
    return {int(from.x() + sx * doneX), int(from.y() + sy * doneY), int(lengthX * (1 + doneY) - lengthY * (1 + doneX)),
            last - first + 1};
}

} // namespace

void RasterCanvas::line(QPoint from, QPoint to)
{
    const int64_t lengthX = std::abs(int64_t(to.x()) - from.x()), lengthY = std::abs(int64_t(to.y()) - from.y());
    const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
    // Lines from a damaged design can be absurdly long; such a line is skipped rather than
    // walked pixel by pixel far outside the picture.
    if (std::max(lengthX, lengthY) > (int64_t(1) << 20))
        return;
    const int dx = int(lengthX), dy = -int(lengthY);
    auto walk = [&](int x, int y, int err, int64_t count, auto put) {
        for (; count > 0; --count) {
            put(x, y);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    };
    const int64_t steps = std::max(lengthX, lengthY);

    // Most lines (the outlines of small cells) lie wholly inside the picture, and so does every
    // pixel between their ends.
    auto inside = [this](QPoint p) {
        return unsigned(p.x()) < unsigned(m_width) && unsigned(p.y()) < unsigned(m_height);
    };
    if (inside(from) && inside(to)) {
        walk(from.x(), from.y(), dx + dy, steps, [this](int x, int y) { m_rows[qsizetype(y) * m_stride + x] = m_pen; });
        return;
    }

    // Otherwise the walk starts where the line enters the picture and stops where it leaves:
    // its pixel k is known without walking to it, so the pixels in between are the same.
    const ClippedWalk clipped = clipWalk(from, to, m_width, m_height);
    walk(clipped.x, clipped.y, clipped.err, clipped.count, [this](int x, int y) { plot(x, y, m_pen); });
}

uint32_t RasterCanvas::pixel(int x, int y) const
{
    if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height))
        return 0xFFFFFF;
    return fromQRgb(m_rows[qsizetype(y) * m_stride + x]);
}

void RasterCanvas::setPixel(int x, int y, uint32_t bgr)
{
    plot(x, y, toQRgb(bgr));
}

void RasterCanvas::floodFill(int x, int y)
{
    if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height))
        return;
    auto at = [this](int px, int py) -> QRgb & { return m_rows[qsizetype(py) * m_stride + px]; };
    const QRgb target = at(x, y) | 0xFF000000;
    const QRgb fillColour = m_brush | 0xFF000000;
    if (target == fillColour)
        return;
    auto matches = [&](int px, int py) { return (at(px, py) | 0xFF000000) == target; };

    // Scanline fill: one stack entry per run start, so memory stays proportional to the picture.
    std::vector<QPoint> stack{{x, y}};
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        if (!matches(p.x(), p.y()))
            continue;
        int left = p.x(), right = p.x();
        while (left > 0 && matches(left - 1, p.y()))
            --left;
        while (right + 1 < m_width && matches(right + 1, p.y()))
            ++right;
        std::fill(&at(left, p.y()), &at(right, p.y()) + 1, fillColour);
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= m_height)
                continue;
            bool inRun = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool m = matches(nx, ny);
                if (m && !inRun)
                    stack.push_back({nx, ny});
                inRun = m;
            }
        }
    }
}

// Writes combine(s, d) | opaque into every visible pixel d of dest, where s is the AND of the
// source pixels that the destination pixel covers.
template <typename Combine> void RasterCanvas::stretchWith(const QImage &source, const QRect &dest, Combine combine)
{
    if (source.isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width(), sh = src.height();
    const int dw = dest.width(), dh = dest.height();

    // Source range [first, last) covered by every destination column of the visible part.
    const int colFirst = std::max(0, -dest.left());
    const int colLast = std::min(dw, m_width - dest.left());
    const int rowFirst = std::max(0, -dest.top());
    const int rowLast = std::min(dh, m_height - dest.top());
    if (colFirst >= colLast || rowFirst >= rowLast)
        return;
    auto range = [](int d, int dn, int sn) {
        const int first = int(int64_t(d) * sn / dn);
        const int last = std::max(first + 1, int(int64_t(d + 1) * sn / dn));
        return std::pair{first, std::min(last, sn)};
    };
    const size_t visible = size_t(colLast - colFirst);
    std::vector<std::pair<int, int>> cols(visible);
    bool singleColumns = true;
    for (int dx = colFirst; dx < colLast; ++dx) {
        cols[size_t(dx - colFirst)] = range(dx, dw, sw);
        singleColumns = singleColumns && cols[size_t(dx - colFirst)].second - cols[size_t(dx - colFirst)].first == 1;
    }

    // The source values of one destination row; an enlarged source repeats them on the next rows.
    const uchar *srcBits = src.constBits();
    const qsizetype srcStride = src.bytesPerLine();
    std::vector<QRgb> values(visible);
    std::pair<int, int> valuesRows{-1, -1};
    for (int dy = rowFirst; dy < rowLast; ++dy) {
        const std::pair<int, int> rows = range(dy, dh, sh);
        if (rows != valuesRows) {
            valuesRows = rows;
            const auto [sy0, sy1] = rows;
            const QRgb *first = reinterpret_cast<const QRgb *>(srcBits + sy0 * srcStride);
            if (singleColumns && sy1 - sy0 == 1) {
                for (size_t i = 0; i < visible; ++i)
                    values[i] = first[cols[i].first];
            } else {
                for (size_t i = 0; i < visible; ++i) {
                    const auto [sx0, sx1] = cols[i];
                    QRgb v = 0xFFFFFFFF;
                    for (int sy = sy0; sy < sy1; ++sy) {
                        const QRgb *line = reinterpret_cast<const QRgb *>(srcBits + sy * srcStride);
                        for (int sx = sx0; sx < sx1; ++sx)
                            v &= line[sx];
                    }
                    values[i] = v;
                }
            }
        }
        QRgb *out = m_rows + qsizetype(dest.top() + dy) * m_stride + dest.left() + colFirst;
        for (size_t i = 0; i < visible; ++i)
            out[i] = combine(values[i], out[i]) | 0xFF000000;
    }
}

void RasterCanvas::stretch(const QImage &source, const QRect &dest, RasterOp op)
{
    switch (op) {
    case RasterOp::Whiteness:
        stretchWith(source, dest, [](QRgb, QRgb) { return QRgb(0xFFFFFFFF); });
        break;
    case RasterOp::And:
        stretchWith(source, dest, [](QRgb s, QRgb d) { return s & d; });
        break;
    case RasterOp::Or:
        stretchWith(source, dest, [](QRgb s, QRgb d) { return s | d; });
        break;
    case RasterOp::Copy:
        stretchWith(source, dest, [](QRgb s, QRgb) { return s; });
        break;
    }
}

void RasterCanvas::makeOpaque()
{
    for (int y = 0; y < m_height; ++y) {
        QRgb *row = m_rows + qsizetype(y) * m_stride;
        for (int x = 0; x < m_width; ++x)
            row[x] |= 0xFF000000;
    }
}

void RasterCanvas::stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr)
{
    const QRgb colour = toQRgb(bgr);
    // A missing mask is all white: the place only turns opaque.
    static const QImage blank = [] {
        QImage white(1, 1, QImage::Format_RGB32);
        white.fill(0xFFFFFFFF);
        return white;
    }();
    stretchWith(mask.isNull() ? blank : mask, dest, [colour](QRgb s, QRgb d) { return (s | colour) & d; });
}

} // namespace velunor
