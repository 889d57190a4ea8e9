#include "app/imageview.h"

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
    if (m_image.isNull())
        return;
    if (m_stretch)
        p.drawImage(rect(), m_image);
    else
        p.drawImage(QPoint(0, 0), m_image);
}

} // namespace velunor
