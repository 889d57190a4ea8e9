#include "render/picturetrace.h"

#include "render/rastercanvas.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <memory>
#include <potracelib.h>
#include <vector>

namespace velunor {

namespace {

constexpr int WordBits = int(sizeof(potrace_word) * 8);

// A potrace bitmap owning its words; row y of the bitmap is row y of the picture, so the traced
// coordinates are the picture's own (potrace only calls row 0 the bottom).
struct Bitmap {
    std::vector<potrace_word> words;
    potrace_bitmap_t bm{};
};

// Sets the bits of the pixels for which isInk(row, x) holds; false when none does.
template <typename Line, typename IsInk> bool fillBitmap(const QImage &img, Bitmap &out, IsInk isInk)
{
    const int w = img.width(), h = img.height();
    out.bm.w = w;
    out.bm.h = h;
    out.bm.dy = (w + WordBits - 1) / WordBits;
    out.words.assign(size_t(out.bm.dy) * size_t(h), 0);
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const Line *line = reinterpret_cast<const Line *>(img.constScanLine(y));
        potrace_word *row = out.words.data() + size_t(y) * size_t(out.bm.dy);
        for (int x = 0; x < w; ++x) {
            if (!isInk(line[x]))
                continue;
            row[x / WordBits] |= potrace_word(1) << (WordBits - 1 - x % WordBits);
            any = true;
        }
    }
    out.bm.map = out.words.data();
    return any;
}

void appendCurve(QPainterPath &path, const potrace_curve_t &curve)
{
    const int n = curve.n;
    if (n <= 0)
        return;
    // A closed curve starts at the end point of its last segment.
    const potrace_dpoint_t &start = curve.c[n - 1][2];
    path.moveTo(start.x, start.y);
    for (int i = 0; i < n; ++i) {
        const potrace_dpoint_t *c = curve.c[i];
        if (curve.tag[i] == POTRACE_CORNER) {
            path.lineTo(c[1].x, c[1].y);
            path.lineTo(c[2].x, c[2].y);
        } else {
            path.cubicTo(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
        }
    }
    path.closeSubpath();
}

QPainterPath traceBitmap(const Bitmap &bitmap, const TraceSettings &settings)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const std::unique_ptr<potrace_param_t, decltype(&potrace_param_free)> param(potrace_param_default(),
                                                                                &potrace_param_free);
    if (!param)
        throw std::bad_alloc();
    param->turdsize = std::max(0, settings.speckArea);
    // Ambiguous diagonal pixels join as ink, so thin diagonal strokes stay one line.
    param->turnpolicy = POTRACE_TURNPOLICY_BLACK;
    param->alphamax = settings.alphamax;
    param->opticurve = settings.optimise ? 1 : 0;
    param->opttolerance = settings.tolerance;
    const std::unique_ptr<potrace_state_t, decltype(&potrace_state_free)> state(potrace_trace(param.get(), &bitmap.bm),
                                                                                &potrace_state_free);
    if (!state || state->status != POTRACE_STATUS_OK)
        throw std::bad_alloc(); // potrace fails only when out of memory
    for (const potrace_path_t *p = state->plist; p; p = p->next)
        appendCurve(path, p->curve);
    return path;
}

} // namespace

QPainterPath traceInk(const QImage &mask, const TraceSettings &settings)
{
    Bitmap bitmap;
    if (mask.isNull() || !fillBitmap<QRgb>(mask.convertToFormat(QImage::Format_RGB32), bitmap,
                                           [](QRgb c) { return (c & 0xFFFFFF) != 0xFFFFFF; })) {
        QPainterPath empty;
        empty.setFillRule(Qt::OddEvenFill);
        return empty;
    }
    return traceBitmap(bitmap, settings);
}

QPainterPath tracePlaced(const QImage &mask, const QRectF &dest, const TraceSettings &settings)
{
    if (mask.isNull() || dest.width() == 0 || dest.height() == 0)
        return {};
    const QRectF target = dest.normalized();
    const int dw = int(std::lround(target.width())), dh = int(std::lround(target.height()));
    QImage source = mask;
    if (dw > 0 && dh > 0 && (dw < mask.width() || dh < mask.height())) {
        // Shrunk in at least one direction: the picture the raster shows at dest's size.
        source = QImage(dw, dh, QImage::Format_RGB32);
        source.fill(Qt::white);
        RasterCanvas canvas(source);
        canvas.stretch(mask, QRect(0, 0, dw, dh), RasterOp::And);
    }
    QPainterPath traced = traceInk(source, settings);
    if (traced.isEmpty())
        return traced;
    const double sx = dest.width() / source.width(), sy = dest.height() / source.height();
    QPainterPath placed = QTransform(sx, 0, 0, sy, dest.left(), dest.top()).map(traced);
    placed.setFillRule(Qt::OddEvenFill);
    return placed;
}

QPainterPath traceFilled(const QPainterPath &shape, double cellPx, const TraceSettings &settings)
{
    QPainterPath placed;
    placed.setFillRule(Qt::OddEvenFill);
    const QRectF bounds = shape.controlPointRect();
    if (shape.isEmpty() || bounds.isEmpty() || !std::isfinite(cellPx))
        return placed;
    // Pixels of the tracing grid per target pixel; no side beyond MaxSide (a huge seal of small
    // pictures is traced a little coarser rather than on a picture of gigabytes).
    constexpr double MaxSide = 8192;
    const double scale = std::min({1.0 / std::max(cellPx, 1.0), MaxSide / bounds.width(), MaxSide / bounds.height()});
    const int w = int(std::ceil(bounds.width() * scale)) + 2, h = int(std::ceil(bounds.height() * scale)) + 2;
    QImage grey(w, h, QImage::Format_Grayscale8);
    grey.fill(255);
    {
        QPainter painter(&grey);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.translate(1, 1);
        painter.scale(scale, scale);
        painter.translate(-bounds.topLeft());
        painter.drawPath(shape);
    }
    // A pixel is ink when the shape covers at least half of it.
    Bitmap bitmap;
    if (!fillBitmap<uchar>(grey, bitmap, [](uchar v) { return v < 128; }))
        return placed;
    const QPainterPath traced = traceBitmap(bitmap, settings);
    QTransform back;
    back.translate(bounds.left(), bounds.top());
    back.scale(1 / scale, 1 / scale);
    back.translate(-1, -1);
    placed = back.map(traced);
    placed.setFillRule(Qt::OddEvenFill);
    return placed;
}

} // namespace velunor
