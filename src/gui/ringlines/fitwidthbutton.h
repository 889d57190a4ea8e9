#pragma once
// "Вписать" beside "Ширина симв.": types the widest character width at which the current ring
// line's texts fit their contour into the field, as the user would.

class QLineEdit;
class QToolButton;
class QWidget;

namespace velunor {

class DocumentHost;

QToolButton *makeFitWidthButton(DocumentHost &host, QLineEdit *widthField, QWidget *parent);

} // namespace velunor
