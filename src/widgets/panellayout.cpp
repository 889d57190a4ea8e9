#include "widgets/panellayout.h"

#include "widgets/labelededit.h"
#include "widgets/updown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

UpDown *addArrows(QLineEdit *field, const QString &name, QWidget *parent)
{
    auto *arrows = new UpDown(name, parent);
    field->setFixedWidth(NumberFieldWidth);
    return arrows;
}

QLayout *fieldWithArrows(QLineEdit *field, UpDown *arrows)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(field);
    if (arrows)
        row->addWidget(arrows);
    row->addStretch(1);
    return row;
}

QLayout *captioned(QLabel *caption, QLayout *row)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(caption);
    column->addLayout(row);
    return column;
}

QLayout *captioned(QLabel *caption, QWidget *widget)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(caption);
    column->addWidget(widget, 0, Qt::AlignLeft);
    return column;
}

QLayout *labelledField(LabeledEdit *field, UpDown *arrows)
{
    return captioned(field->editLabel(), fieldWithArrows(field, arrows));
}

} // namespace velunor

namespace velunor {
void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    if (auto *field = qobject_cast<LabeledEdit *>(widget))
        keepPlaceWhenHidden(field->editLabel());
}
QToolButton *toolButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    // Reached with Tab and pressed with Space; a click leaves the focus where it is.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

LabeledEdit *boundField(const char *name, const QString &caption, QString &slot, QWidget *parent)
{
    auto *f = new LabeledEdit(QLatin1String(name), caption, parent);
    f->setFixedWidth(60);
    f->setText(slot);
    QObject::connect(f, &QLineEdit::textChanged, f, [&slot](const QString &t) { slot = t; });
    return f;
}

} // namespace velunor
