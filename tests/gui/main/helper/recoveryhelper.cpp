// A main window in a process of its own, for the recovery tests that kill it: opens a design
// (or starts a new one), changes it, makes the raster when asked, writes what the design and
// raster then are beside the recovery root for the test to compare with, and waits.
//
// recoveryhelper ROOT INTERVAL_MS DESIGN|- SEAL_SIZE_MM EXPECTED [raster]
#include "document/parameterfile.h"
#include "document/wholefile.h"
#include "gui/creation/creationpage.h"
#include "gui/main/mainwindow.h"
#include "output/bmpwriter.h"
#include "text/sealfonts.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

using namespace velunor;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 6) {
        std::fputs("recoveryhelper ROOT INTERVAL_MS DESIGN|- SEAL_SIZE_MM EXPECTED [raster]\n", stderr);
        return 2;
    }
    // Nothing of the user's: settings and recent files in a folder of this run.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    ensureSealFonts();

    MainWindowOptions options;
    options.showSealView = false; // its redraws write working values into the design
    options.recoveryRoot = args[1];
    options.autosaveIntervalMs = args[2].toInt();
    MainWindow window(options);
    window.show();
    if (args[3] != u"-" && !window.openFile(args[3]))
        return 3;
    window.document().sealSizeMm = args[4].toDouble();
    window.document().ringLine(1).topIndentMm = 1.7;
    window.showLoadedDocument();
    QCoreApplication::processEvents();
    if (args.size() > 6 && args[6] == u"raster") {
        window.creationPage()->job().setInlineWaitMs(120000);
        window.creationPage()->SpeedButton3Click();
        if (!window.creationPage()->job().waitForFinished(120000) || !window.creationPage()->raster().created())
            return 4;
    }
    QCoreApplication::processEvents();

    QString why;
    if (args.size() > 6 &&
        !saveWholeFile(args[5] + QStringLiteral(".bmp"), writeBmp(window.creationPage()->raster().image()), &why))
        return 5;
    if (!saveWholeFile(args[5], writeParameters(window.document()), &why))
        return 5;
    return QApplication::exec();
}
