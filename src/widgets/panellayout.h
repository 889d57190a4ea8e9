#pragma once
// Small layout pieces shared by the panels: an edit field with its arrows, a caption above a
// control.

#include <QString>

class QBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace velunor {

class LabeledEdit;
class UpDown;

constexpr int NumberFieldWidth = 72;

// Arrows named `name` placed right of the field.
UpDown *addArrows(QLineEdit *field, const QString &name, QWidget *parent);
// The field and its arrows side by side, no gap.
QLayout *fieldWithArrows(QLineEdit *field, UpDown *arrows);
// A caption label above a row.
QLayout *captioned(QLabel *caption, QLayout *row);
QLayout *captioned(QLabel *caption, QWidget *widget);
// A labelled edit (caption above) with its arrows.
QLayout *labelledField(LabeledEdit *field, UpDown *arrows);
// A flat text button named `name` that does not take the focus from the editors.
QToolButton *toolButton(const char *name, const QString &text, QWidget *parent);
// A narrow labelled edit showing `slot` and writing every change back into it.
LabeledEdit *boundField(const char *name, const QString &caption, QString &slot, QWidget *parent);

// A control that is shown and hidden by the panel keeps its place, so the fixed-size window
// has room for it whichever way it starts.
void keepPlaceWhenHidden(QWidget *widget);
} // namespace velunor
