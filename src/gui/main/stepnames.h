#pragma once
// What an undo step is called in "Отменить: …": the name of the field the change was made in,
// from its caption, and where it was made, so that undo can bring that field forward.

#include "document/documenthistory.h"

class QWidget;

namespace velunor {

// The step of a change made in widget (the field typed into or clicked); empty when nothing
// names it.
StepInfo stepOf(const QWidget *widget);
// "Отменить: поворот рисунка", or plain prefix when the step has no name.
QString stepMenuText(const QString &prefix, const StepInfo &step);

} // namespace velunor
