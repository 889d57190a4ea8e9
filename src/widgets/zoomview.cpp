#include "widgets/zoomview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velunor {

ZoomView::ZoomView(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setMinimumSize(MinSide, MinSide);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

QPointF ZoomView::toPicture(QPointF position) const
{
    const double scale = m_image.isNull() ? 1.0 : double(m_image.width()) / side();
    return (position - QPointF(origin())) * scale;
}

QPointF ZoomView::fromPicture(QPointF pixel) const
{
    const double scale = m_image.isNull() ? 1.0 : double(side()) / m_image.width();
    return pixel * scale + QPointF(origin());
}

void ZoomView::setHighlight(const QPainterPath &path)
{
    m_highlight = path;
    update();
}

void ZoomView::setMarks(const QPainterPath &path)
{
    // Overlapping marks drawn as one outline.
    m_marks = path.simplified();
    update();
}

void ZoomView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

int ZoomView::side() const
{
    return m_fit ? std::max(1, std::min(width(), height())) : m_side;
}

QPoint ZoomView::origin() const
{
    const int s = side();
    // Centred along an axis where the square fits, panned where it overflows.
    const double x = s <= width() ? (width() - s) / 2.0 : m_pan.x();
    const double y = s <= height() ? (height() - s) / 2.0 : m_pan.y();
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

void ZoomView::fitToWindow()
{
    const int before = side();
    m_fit = true;
    update();
    if (side() != before)
        emit sideChanged(side());
}

void ZoomView::zoomTo(int newSide, QPointF anchor)
{
    newSide = std::clamp(newSide, MinSide, MaxSide);
    const int before = side();
    // The picture point under the anchor, as a fraction of the square.
    const QPointF o = origin();
    const QPointF fraction((anchor.x() - o.x()) / before, (anchor.y() - o.y()) / before);
    m_fit = false;
    m_side = newSide;
    m_pan = anchor - QPointF(fraction.x() * newSide, fraction.y() * newSide);
    clampPan();
    update();
    if (newSide != before)
        emit sideChanged(newSide);
}

void ZoomView::clampPan()
{
    // No empty margin inside the control on an overflowing axis; a fitting axis is centred.
    auto axis = [](double pan, int view, int s) { return s <= view ? 0.0 : std::clamp(pan, double(view - s), 0.0); };
    m_pan = QPointF(axis(m_pan.x(), width(), m_side), axis(m_pan.y(), height(), m_side));
}

void ZoomView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (m_image.isNull())
        return;
    const int s = side();
    const QRect target(origin(), QSize(s, s));
    if (m_image.size() == target.size())
        p.drawImage(target.topLeft(), m_image);
    else
        p.drawImage(target, m_image);
    if (m_image.width() <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(target.topLeft());
    p.scale(double(s) / m_image.width(), double(s) / m_image.width());
    if (!m_marks.isEmpty()) {
        // Soft: a faint wash and a thin line, so the seal shows through.
        p.fillPath(m_marks, QColor(235, 0, 40, 28));
        QPen pen(QColor(235, 0, 40, 170), 1.5);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(m_marks);
    }
    if (!m_highlight.isEmpty()) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlpha(50);
        p.fillPath(m_highlight, fill);
        p.setPen(QPen(palette().color(QPalette::Highlight), 0));
        p.drawPath(m_highlight);
    }
}

void ZoomView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fit) {
        emit sideChanged(side());
        return;
    }
    clampPan();
}

void ZoomView::wheelEvent(QWheelEvent *event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    const int newSide = int(std::lround(side() * std::pow(1.25, notches)));
    zoomTo(newSide, event->position());
    event->accept();
}

void ZoomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_grabsAt && m_grabsAt(toPicture(event->position()))) {
        m_grabbing = true;
        emit grabbed(toPicture(event->position()));
        return;
    }
    if (event->button() != Qt::LeftButton || m_fit) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grabbing) {
        emit draggedTo(toPicture(event->position()));
        return;
    }
    if (!m_dragging) {
        emit hovered(toPicture(event->position()));
        return;
    }
    m_pan = QPointF(origin()) + (event->position() - m_dragFrom);
    m_dragFrom = event->position();
    clampPan();
    update();
}

void ZoomView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit left();
}

void ZoomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_grabbing) {
        m_grabbing = false;
        emit released(toPicture(event->position()));
        return;
    }
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
}

} // namespace velunor
