// Test entry point: a Qt application on the offscreen platform, then GoogleTest.
#include "text/sealfonts.h"

#include <QStandardPaths>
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
    TestApplication app(argc, argv);
    // Settings (the recent designs) go to Qt's test folders, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    velunor::ensureSealFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
