// Program entry of the seal designer.
#include "app/mainwindow.h"
#include "app/screenshots.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));

    // Hidden option for the documentation: --screenshots DIR saves every page and exits.
    const QStringList args = QApplication::arguments();
    const qsizetype shots = args.indexOf(QStringLiteral("--screenshots"));

    velunor::MainWindow window;
    window.show();
    if (shots > 0 && shots + 1 < args.size())
        return velunor::saveScreenshots(window, args.at(shots + 1), clock.elapsed());
    return QApplication::exec();
}
