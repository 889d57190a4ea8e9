#include "widgets/thumbnailview.h"

#include "geometry/outlinethumbnail.h"
#include "geometry/units.h"

#include <QMouseEvent>
#include <QPainter>

namespace velunor {

ThumbnailView::ThumbnailView(QWidget *parent) : QWidget(parent), m_image(newThumbnail())
{
    setObjectName(QStringLiteral("sform"));
    setFixedSize(ThumbnailSide, ThumbnailSide);
    setMouseTracking(true);
}

QSize ThumbnailView::sizeHint() const
{
    return {ThumbnailSide, ThumbnailSide};
}

void ThumbnailView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_image);
}

void ThumbnailView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit pointerMoved(at.x(), at.y());
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit buttonReleased(event->button(), at.x(), at.y());
}

} // namespace velunor
