#include "widgets/colourswatch.h"

#include "document/colourref.h"
#include "document/controlstate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velunor {

namespace {
// A panel that keeps its design-time look stores the system colours (high byte set).
QColor shownColour(uint32_t c, const QPalette &palette, QPalette::ColorRole systemRole)
{
    if (c & 0xFF000000u)
        return palette.color(systemRole);
    return toQColor(c);
}
} // namespace

ColourSwatch::ColourSwatch(const QString &name, const QString &caption, QWidget *parent)
    : QFrame(parent), m_caption(caption)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reachable with Tab (a click leaves the focus where it was, in an editor); Space or Enter
    // opens the colour dialog as a click does.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Щёлкните или нажмите пробел, чтобы выбрать цвет"));
}

void ColourSwatch::showColour(uint32_t c)
{
    showColours(c, complementaryColour(c));
}

void ColourSwatch::showColours(uint32_t colour, uint32_t captionColour)
{
    m_colour = colour;
    m_captionColour = captionColour;
    update();
    emit coloursChanged(colour, captionColour);
}

QSize ColourSwatch::sizeHint() const
{
    const QSize text = fontMetrics().size(0, m_caption);
    return {text.width() + 40, text.height() + 12};
}

void ColourSwatch::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.fillRect(rect(), shownColour(m_colour, palette(), QPalette::Button));
        p.setPen(shownColour(m_captionColour, palette(), QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, m_caption);
        if (hasFocus()) {
            // A dashed frame in the caption's colour shows on any swatch colour.
            QPen pen(shownColour(m_captionColour, palette(), QPalette::ButtonText), 1, Qt::DashLine);
            p.setPen(pen);
            p.drawRect(rect().adjusted(3, 3, -4, -4));
        }
    }
    QFrame::paintEvent(event);
}

void ColourSwatch::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace velunor
