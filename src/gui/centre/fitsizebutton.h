#pragma once
// "Вписать" on the centre page: types the largest "мм на пт" (and, where letters would go below
// the minimum, the narrower width and wider spacing) at which the centre text passes the check
// under the chosen rule set into those fields, as the user would, and reports the outcome.

#include <QString>
#include <functional>

class QToolButton;
class QWidget;

namespace velunor {

struct SealDocument;
using StatusReport = std::function<void(const QString &text)>;

// The fields are looked up by their names ("Edit15", "LabeledEdit9", …) in the button's window
// when clicked.
QToolButton *makeFitSizeButton(SealDocument &doc, QWidget *parent, StatusReport status);

} // namespace velunor
