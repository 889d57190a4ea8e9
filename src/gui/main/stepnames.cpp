#include "gui/main/stepnames.h"

#include "widgets/labelededit.h"
#include "widgets/updown.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace velunor {

namespace {
// Controls whose caption does not say what they change.
struct NamedControl {
    const char *objectName;
    const char *name;
};
constexpr NamedControl NamedControls[] = {
    {"TrackBar2", "цвет краски"},
    {"TrackBar3", "цвет краски"},
    {"TrackBar4", "цвет краски"},
    {"ComboBox2", "инструмент «На клик»"},
};

// "Ширина символов:" → "ширина символов"; "R:" and other abbreviations stay as they are.
QString fromCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.size() > 1 && text.at(0).isUpper() && !text.at(1).isUpper())
        text[0] = text.at(0).toLower();
    return text;
}

bool ownName(const QWidget *w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

QString captionOf(const QWidget *w)
{
    for (const NamedControl &c : NamedControls)
        if (w->objectName() == QLatin1String(c.objectName))
            return QString::fromUtf8(c.name);
    if (const auto *edit = qobject_cast<const LabeledEdit *>(w))
        return fromCaption(edit->editLabel()->text());
    if (const auto *arrows = qobject_cast<const UpDown *>(w); arrows && arrows->associate())
        return captionOf(arrows->associate());
    if (ownName(w)) {
        const QWidget *top = w->window();
        for (const QLabel *label : top->findChildren<QLabel *>())
            if (label->buddy() == w || label->objectName() == w->objectName() + QLatin1String("Label"))
                return fromCaption(label->text());
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty())
        return fromCaption(button->text());
    return {};
}
} // namespace

StepInfo stepOf(const QWidget *widget)
{
    StepInfo step;
    // The arrows change their field: that is where the change shows.
    if (const auto *arrows = qobject_cast<const UpDown *>(widget); arrows && arrows->associate())
        widget = arrows->associate();
    // A popup (a combo box's list) belongs to the control that opened it.
    for (const QWidget *w = widget; w && (!w->isWindow() || w->windowType() == Qt::Popup); w = w->parentWidget()) {
        if (step.where.isEmpty() && ownName(w))
            step.where = w->objectName();
        step.name = captionOf(w);
        if (!step.name.isEmpty())
            break;
        // A group of controls is a field of its own ("Рамка").
        if (const auto *group = qobject_cast<const QGroupBox *>(w); group && !group->title().isEmpty()) {
            step.name = fromCaption(group->title());
            break;
        }
    }
    return step;
}

QString stepMenuText(const QString &prefix, const StepInfo &step)
{
    return step.name.isEmpty() ? prefix : prefix + QStringLiteral(": ") + step.name;
}

} // namespace velunor
