#include "app/mainwindow.h"

namespace velunor {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Velunor 0.85"));
    resize(640, 480);
}

} // namespace velunor
