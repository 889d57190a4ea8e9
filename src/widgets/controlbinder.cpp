#include "widgets/controlbinder.h"

#include "widgets/colourswatch.h"
#include "widgets/numberfield.h"
#include "widgets/updown.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace velunor {

void ControlBinder::text(QLineEdit *widget, QString &slot)
{
    QObject::connect(widget, &QLineEdit::textChanged, widget, [&slot](const QString &t) { slot = t; });
    m_show.push_back([widget, &slot] {
        const QSignalBlocker block(widget);
        widget->setText(NumberField::shownText(widget, slot));
        widget->setCursorPosition(0); // the start of a number longer than the field
        NumberField::shownSilently(widget);
    });
}

void ControlBinder::check(QAbstractButton *widget, bool &slot)
{
    QObject::connect(widget, &QAbstractButton::toggled, widget, [&slot](bool on) { slot = on; });
    m_show.push_back([widget, &slot] {
        const QSignalBlocker block(widget);
        widget->setChecked(slot);
    });
}

void ControlBinder::position(UpDown *widget, int32_t &slot)
{
    QObject::connect(widget, &UpDown::positionChanged, widget, [&slot](int p) { slot = p; });
    if (QLineEdit *field = widget->associate()) {
        // A number typed into the field is the arrows' position.
        QObject::connect(field, &QLineEdit::textChanged, widget, [widget, &slot] { slot = widget->position(); });
    }
    m_show.push_back([widget, &slot] { widget->restorePosition(slot); });
}

void ControlBinder::value(QSpinBox *widget, int32_t &slot)
{
    QObject::connect(widget, &QSpinBox::valueChanged, widget, [&slot](int v) { slot = v; });
    m_show.push_back([widget, &slot] {
        const QSignalBlocker block(widget);
        widget->setValue(slot);
    });
}

void ControlBinder::comboText(QComboBox *widget, QString &slot)
{
    QObject::connect(widget, &QComboBox::currentTextChanged, widget, [&slot](const QString &t) { slot = t; });
    m_show.push_back([widget, &slot] {
        const QSignalBlocker block(widget);
        widget->setCurrentIndex(widget->findText(slot));
    });
}

void ControlBinder::colours(ColourSwatch *widget, PanelColours &slot)
{
    QObject::connect(widget, &ColourSwatch::coloursChanged, widget, [&slot](uint32_t c, uint32_t caption) {
        slot = {c, caption};
    });
    m_show.push_back([widget, &slot] {
        const QSignalBlocker block(widget);
        widget->showColours(slot.colour, slot.captionColour);
    });
}

void ControlBinder::showAll() const
{
    for (const auto &show : m_show)
        show();
}

} // namespace velunor
