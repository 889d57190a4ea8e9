// Program entry of the seal designer.
#include "app/mainwindow.h"
#include "text/sealfonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Before any window: the editors and font lists need the seal's faces.
    velunor::ensureSealFonts();
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));
    velunor::MainWindow window;
    window.show();
    return QApplication::exec();
}
