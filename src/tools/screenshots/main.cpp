// Developer tool: starts the main window as the program does, saves a picture of every page
// (and of an example design typed through the controls) into a folder and exits.
//   velunor-screenshots DIR
#include "gui/main/mainwindow.h"
#include "text/sealfonts.h"
#include "tools/screenshots/screenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    velunor::ensureSealFonts();
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));

    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: velunor-screenshots DIR\n", stderr);
        return 2;
    }
    velunor::MainWindow window;
    window.show();
    return velunor::saveScreenshots(window, args.at(1), clock);
}
