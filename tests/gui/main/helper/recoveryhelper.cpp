// A main window in a process of its own, for the recovery tests that kill it: opens a design
// (or starts a new one), changes it, makes the raster when asked, writes what the design and
// raster then are to EXPECTED (and EXPECTED.bmp) for the test to compare with, and waits.
// The recovery folder and interval come from the environment as in the program
// (XDG_DATA_HOME, VELUNOR_AUTOSAVE_MS); the test sets XDG_CONFIG_HOME for the settings.
//
// velunor_recovery_helper DESIGN|- SEAL_SIZE_MM EXPECTED [raster]
#include "document/parameterfile.h"
#include "document/wholefile.h"
#include "gui/creation/creationpage.h"
#include "gui/main/mainwindow.h"
#include "output/bmpwriter.h"
#include "text/sealfonts.h"

#include <QApplication>
#include <cstdio>

using namespace velunor;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fputs("velunor_recovery_helper DESIGN|- SEAL_SIZE_MM EXPECTED [raster]\n", stderr);
        return 2;
    }
    QApplication::setOrganizationName(QStringLiteral("Velunor"));
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    ensureSealFonts();

    MainWindowOptions options;
    options.showSealView = false; // its redraws write working values into the design
    options.recoveryRoot = defaultRecoveryRoot();
    options.autosaveIntervalMs = autosaveIntervalMs();
    MainWindow window(options);
    window.show();
    if (args[1] != u"-" && !window.openFile(args[1]))
        return 3;
    window.document().sealSizeMm = args[2].toDouble();
    window.document().ringLine(1).topIndentMm = 1.7;
    window.showLoadedDocument();
    QCoreApplication::processEvents();
    const bool raster = args.size() > 4 && args[4] == u"raster";
    if (raster) {
        window.creationPage()->job().setInlineWaitMs(120000);
        window.creationPage()->SpeedButton3Click();
        if (!window.creationPage()->job().waitForFinished(120000) || !window.creationPage()->raster().created())
            return 4;
    }
    QCoreApplication::processEvents();

    const QString expected = args[3];
    QString why;
    if (raster &&
        !saveWholeFile(expected + QStringLiteral(".bmp"), writeBmp(window.creationPage()->raster().image()), &why))
        return 5;
    if (!saveWholeFile(expected, writeParameters(window.document()), &why))
        return 5;
    return QApplication::exec();
}
