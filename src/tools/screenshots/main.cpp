// Developer tool: starts the main window as the program does, saves a picture of every page
// (and of an example design typed through the controls) into a folder and exits.
//   velunor-screenshots DIR
//   velunor-screenshots --guide DIR   (the user guide's pictures)
#include "gui/main/mainwindow.h"
#include "text/declaredfaces.h"
#include "text/sealfonts.h"
#include "tools/screenshots/guidepictures.h"
#include "tools/screenshots/screenshots.h"
#include "widgets/savequestion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    velunor::preferDeclaredFaces();
    QApplication app(argc, argv);
    velunor::ensureSealFonts();
    // As the program starts: its organisation, names and Russian numbers.
    QApplication::setOrganizationName(QStringLiteral("Velunor"));
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    const QStringList args = QApplication::arguments();
    const bool guide = args.size() == 3 && args.at(1) == QLatin1String("--guide");
    if (args.size() != 2 && !guide) {
        std::fputs("usage: velunor-screenshots DIR\n       velunor-screenshots --guide DIR\n", stderr);
        return 2;
    }
    // The tool replaces designs on its own: never stop in "Сохранить изменения?".
    velunor::setSaveQuestion([] { return velunor::SaveAnswer::Discard; });
    velunor::MainWindow window;
    window.show();
    if (guide)
        return velunor::saveGuidePictures(window, args.at(2));
    return velunor::saveScreenshots(window, args.at(1), clock);
}
