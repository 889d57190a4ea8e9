#include "widgets/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace velunor {

namespace {
PrintDialogRunner &replacement()
{
    static PrintDialogRunner runner;
    return runner;
}
} // namespace

bool runPrintDialog(QWidget *parent, QPrinter &printer)
{
    if (replacement())
        return replacement()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogRunner setPrintDialogRunner(PrintDialogRunner runner)
{
    return std::exchange(replacement(), std::move(runner));
}

} // namespace velunor
