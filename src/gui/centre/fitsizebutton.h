#pragma once
// "Вписать" on the centre page: types the largest "мм на пт" at which every centre line lies
// inside the inner ring into that field, as the user would.

class QToolButton;
class QWidget;

namespace velunor {

struct SealDocument;

// The field is looked up by its name ("Edit15") in the button's window when clicked.
QToolButton *makeFitSizeButton(SealDocument &doc, QWidget *parent);

} // namespace velunor
