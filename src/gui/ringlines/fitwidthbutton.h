#pragma once
// "Вписать" beside "Ширина симв.": types the widest character width at which the current ring
// line's texts fit their contour into the field, as the user would.

#include <QString>
#include <functional>

class QLineEdit;
class QToolButton;
class QWidget;

namespace velunor {

struct SealDocument;
using StatusReport = std::function<void(const QString &text)>;

QToolButton *makeFitWidthButton(SealDocument &doc, QLineEdit *widthField, QWidget *parent, StatusReport status);

} // namespace velunor
