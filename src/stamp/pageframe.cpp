#include "stamp/pageframe.h"

namespace velunor {

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;

} // namespace

int normalisedRotation(long long rotate)
{
    const long long r = ((rotate % 360) + 360) % 360;
    // Not a multiple of 90: readers round it down, so do we.
    return int(r / 90 * 90);
}

double PageFrame::unitsPerMm() const
{
    return PointsPerMm / (userUnit > 0 ? userUnit : 1.0);
}

QSizeF PageFrame::seenSizeMm() const
{
    const double k = unitsPerMm();
    const bool across = rotate == 90 || rotate == 270;
    return across ? QSizeF(box.height() / k, box.width() / k) : QSizeF(box.width() / k, box.height() / k);
}

QPointF PageFrame::toUserSpace(QPointF seenMm) const
{
    const double k = unitsPerMm();
    const double a = seenMm.x() * k; // along the seen width
    const double b = seenMm.y() * k; // down the seen height
    const double x0 = box.left(), x1 = box.right();
    const double y0 = box.top(), y1 = box.bottom(); // QRectF's top is the smaller y: the page's bottom
    switch (rotate) {
    case 90:
        return {x0 + b, y0 + a};
    case 180:
        return {x1 - a, y0 + b};
    case 270:
        return {x1 - b, y1 - a};
    default:
        return {x0 + a, y1 - b};
    }
}

QPointF seenPoint(QSizeF seenSizeMm, PageAnchor anchor, QPointF atMm)
{
    const double w = seenSizeMm.width(), h = seenSizeMm.height();
    switch (anchor) {
    case PageAnchor::TopLeft:
        return atMm;
    case PageAnchor::TopRight:
        return {w - atMm.x(), atMm.y()};
    case PageAnchor::BottomLeft:
        return {atMm.x(), h - atMm.y()};
    case PageAnchor::BottomRight:
        return {w - atMm.x(), h - atMm.y()};
    case PageAnchor::Centre:
        break;
    }
    return {w / 2 + atMm.x(), h / 2 + atMm.y()};
}

QTransform markToUserSpace(const PageFrame &frame, QPointF seenMm, QSizeF markPoints, double angleDeg, double scale)
{
    // User space is turned back against /Rotate, so a mark turned by the page's rotation
    // anticlockwise in user space stands upright when shown.
    const QPointF centre = frame.toUserSpace(seenMm);
    const double s = scale / (frame.userUnit > 0 ? frame.userUnit : 1.0);
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(frame.rotate + angleDeg);
    t.scale(s, s);
    t.translate(-markPoints.width() / 2, -markPoints.height() / 2);
    return t;
}

} // namespace velunor
