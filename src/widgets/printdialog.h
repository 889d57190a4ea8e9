#pragma once
// The print dialog behind a replaceable function, so tests can print to a file without a
// dialog waiting for a click.

#include <functional>

class QPrinter;
class QWidget;

namespace velunor {

// Lets the user choose the printer (and its settings) for the job; false when cancelled.
using PrintDialogRunner = std::function<bool(QPrinter &printer)>;

bool runPrintDialog(QWidget *parent, QPrinter &printer);

// Replaces the dialog; an empty function restores the real one. Returns the previous one.
PrintDialogRunner setPrintDialogRunner(PrintDialogRunner runner);

} // namespace velunor
