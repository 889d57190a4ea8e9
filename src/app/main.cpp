// Program entry of the seal designer.
#include "document/platform.h"
#include "document/qtrussian.h"
#include "gui/demo/democontroller.h"
#include "gui/main/mainwindow.h"
#include "gui/main/recoveryoffer.h"
#include "text/declaredfaces.h"
#include "text/sealfonts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

int main(int argc, char **argv)
{
    velunor::keepFreedBuffersForReuse();
    // Before Qt reads the installed faces.
    velunor::preferDeclaredFaces();
    QApplication app(argc, argv);
    // A termination request closes the program as its window would, removing the working files.
    velunor::quitOnTerminationSignals();
    // Before any window: the editors and font lists need the seal's faces.
    velunor::ensureSealFonts();
    // Settings in the program's own folder (~/.config/Velunor/ on Linux), beside the check's rules.
    QApplication::setOrganizationName(QStringLiteral("Velunor"));
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velunor 0.85"));

    // Qt's own dialogs, context menus and buttons in Russian; the program's texts are Russian
    // already. Without the translations installed they stay in English.
    velunor::installQtRussian();
    // Numbers too: the program is Russian whatever the system's locale, so every field, spin
    // box and report shows a decimal comma (a dot is still read).
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    // Unsaved work is copied to the user's data folder; what a crashed run left is offered
    // before anything else opens.
    velunor::MainWindowOptions options;
    options.recoveryRoot = velunor::defaultRecoveryRoot();
    options.autosaveIntervalMs = velunor::autosaveIntervalMs();
    velunor::MainWindow window(options);
    window.show();
    velunor::offerRecovery(window, options.recoveryRoot);
    // The window's show: "rec" or "demo" as the first argument runs the demonstration recorder;
    // any other argument is a design file to open (a bad one is reported, the new design stays).
    auto *demo = new velunor::DemoController(window);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !demo->start(args.at(1), QDir::currentPath()) && args.at(1) != u"rec" &&
        args.at(1) != u"demo")
        window.openFile(QFileInfo(args.at(1)).absoluteFilePath());
    return QApplication::exec();
}
