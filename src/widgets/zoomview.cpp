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
    if (!m_dragging)
        return;
    m_pan = QPointF(origin()) + (event->position() - m_dragFrom);
    m_dragFrom = event->position();
    clampPan();
    update();
}

void ZoomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
}

} // namespace velunor
