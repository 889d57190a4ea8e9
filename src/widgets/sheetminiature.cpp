#include "widgets/sheetminiature.h"

#include <QMouseEvent>
#include <QPainter>

namespace velunor {

namespace {
constexpr int MarkerArm = 8; // the cross is 2 × 8 + 1 pixels across
}

SheetMiniature::SheetMiniature(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel7"));
    setToolTip(QStringLiteral("Размещение печати на листе"));
    setAccessibleName(QStringLiteral("Лист"));
    setFrameShape(QFrame::Box);
}

void SheetMiniature::setMiniatureSize(QSize size)
{
    setFixedSize(size);
    update();
}

void SheetMiniature::setMarkerCentre(QPoint centre)
{
    m_centre = centre;
    update();
}

void SheetMiniature::setMarkerColour(uint32_t colour)
{
    m_colour = QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    update();
}

QRect SheetMiniature::shape1() const
{
    return QRect(m_centre.x(), m_centre.y() - MarkerArm, 1, 2 * MarkerArm + 1);
}

QRect SheetMiniature::shape2() const
{
    return QRect(m_centre.x() - MarkerArm, m_centre.y(), 2 * MarkerArm + 1, 1);
}

void SheetMiniature::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(shape1(), m_colour);
    p.fillRect(shape2(), m_colour);
}

void SheetMiniature::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->position().toPoint(), event->button());
}

} // namespace velunor
