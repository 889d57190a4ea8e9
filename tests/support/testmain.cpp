// Test entry point: a Qt application on the offscreen platform, then GoogleTest.
#include "text/sealfonts.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef VELUNOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VELUNOR_TEST_FONTCONFIG
    // The fonts of the declared packages only (see tests/CMakeLists.txt), also when started by hand.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", VELUNOR_TEST_FONTCONFIG);
#endif
    TestApplication app(argc, argv);
    // Settings (the recent designs) go to Qt's test folders, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    // Each test process keeps its settings to itself: tests run in parallel and some store
    // settings (the rule sets of the design check, the recent designs).
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    velunor::ensureSealFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
