#include "gui/stamp/stamppageview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velunor {

namespace {

constexpr double StepMm = 0.1;
constexpr double ShiftStepMm = 1.0;

} // namespace

StampPageView::StampPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StampPageView"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

void StampPageView::setPage(const QImage &page, double pixelsPerMm)
{
    m_page = page;
    m_pixelsPerMm = pixelsPerMm;
    setFixedSize(page.size());
    update();
}

void StampPageView::setMark(const QImage &mark, QPointF centreMm, double angleDeg, double scale, double opacity,
                            bool multiply)
{
    m_mark = mark;
    m_centreMm = centreMm;
    m_angleDeg = angleDeg;
    m_scale = scale;
    m_opacity = opacity;
    m_multiply = multiply;
    update();
}

void StampPageView::setMarkCentre(QPointF centreMm)
{
    m_centreMm = centreMm;
    update();
}

QSize StampPageView::sizeHint() const
{
    return m_page.isNull() ? QSize(400, 560) : m_page.size();
}

void StampPageView::paintPage(QPainter &painter) const
{
    painter.drawImage(0, 0, m_page);
    if (m_mark.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    if (m_multiply)
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.translate(m_centreMm * m_pixelsPerMm);
    // Anticlockwise to the eye; the widget's y grows downwards.
    painter.rotate(-m_angleDeg);
    painter.scale(m_scale, m_scale);
    painter.drawImage(QPointF(-m_mark.width() / 2.0, -m_mark.height() / 2.0), m_mark);
    painter.restore();
}

QImage StampPageView::picture() const
{
    QImage image(m_page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter);
    return image;
}

void StampPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPage(painter);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void StampPageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
    // A click away from the mark puts it there.
    const QPointF at = event->position() / m_pixelsPerMm;
    const double reach = m_mark.width() * m_scale / m_pixelsPerMm / 2;
    if (QLineF(at, m_centreMm).length() > reach)
        emit moved(at - m_centreMm);
}

void StampPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF delta = (event->position() - m_dragFrom) / m_pixelsPerMm;
    m_dragFrom = event->position();
    if (!delta.isNull())
        emit moved(delta);
}

void StampPageView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void StampPageView::keyPressEvent(QKeyEvent *event)
{
    const double step = event->modifiers() & Qt::ShiftModifier ? ShiftStepMm : StepMm;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    emit moved(delta);
}

} // namespace velunor
