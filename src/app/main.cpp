// Program entry of the seal designer.
#include "app/mainwindow.h"
#include "app/screenshots.h"
#include "demo/democontroller.h"
#include "document/platform.h"
#include "text/sealfonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    // A termination request closes the program as its window would, removing the working files.
    velunor::quitOnTerminationSignals();
    // Before any window: the editors and font lists need the seal's faces.
    velunor::ensureSealFonts();
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));

    // Hidden option for the documentation: --screenshots DIR saves every page and exits.
    const QStringList args = QApplication::arguments();
    const qsizetype shots = args.indexOf(QStringLiteral("--screenshots"));

    velunor::MainWindow window;
    window.show();
    // The window's show: "rec" or "demo" as the first argument runs the demonstration recorder.
    auto *demo = new velunor::DemoController(window);
    if (args.size() > 1)
        demo->start(args.at(1), QDir::currentPath());
    if (shots > 0 && shots + 1 < args.size())
        return velunor::saveScreenshots(window, args.at(shots + 1), clock);
    return QApplication::exec();
}
