#include "widgets/imageview.h"

#include <QPainter>

namespace velunor {

ImageView::ImageView(const QString &name, QSize size, bool stretch, QWidget *parent)
    : QWidget(parent), m_size(size), m_stretch(stretch)
{
    setObjectName(name);
    setFixedSize(size);
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull()) {
        // Nothing loaded yet: mark the place where the picture will be.
        p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    if (m_stretch)
        p.drawImage(rect(), m_image);
    else
        p.drawImage(QPoint(0, 0), m_image);
}

} // namespace velunor
