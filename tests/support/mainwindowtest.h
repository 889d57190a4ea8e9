#pragma once
// The main window as the window tests start it: short debounce timers, every message box
// caught, numbers in the C locale, the window shown and active. A fixture derives from it,
// sets `options` in its constructor when it needs others, and adds what its tests share.

#include "gui/main/mainwindow.h"
#include "messagecatcher.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace velunor::test {

struct MainWindowTest : ::testing::Test {
    MessageCatcher catcher;
    MainWindowOptions options{30, 15};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        window = std::make_unique<MainWindow>(options);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class T = QWidget> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
};

} // namespace velunor::test
