// Program entry of the seal designer.
#include "gui/demo/democontroller.h"
#include "gui/main/mainwindow.h"
#include "text/sealfonts.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Before any window: the editors and font lists need the seal's faces.
    velunor::ensureSealFonts();
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));

    velunor::MainWindow window;
    window.show();
    // The window's show: "rec" or "demo" as the first argument runs the demonstration recorder.
    auto *demo = new velunor::DemoController(window);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        demo->start(args.at(1), QDir::currentPath());
    return QApplication::exec();
}
