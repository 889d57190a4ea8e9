#pragma once
// A panel of the main window built on a test host, with named-child look-up. Message boxes and
// the colour dialog are caught, numbers use the C locale.

#include "messagecatcher.h"
#include "testhost.h"
#include "widgets/dialogs.h"

#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace velunor::test {

template <typename Panel> struct PanelFixture : ::testing::Test {
    MessageCatcher catcher;
    TestHost host;
    std::unique_ptr<Panel> panel;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        panel = std::make_unique<Panel>(host.doc);
        connectPanel(panel.get(), host);
        panel->showDocument();
        host.changeReports = 0;
    }
    void TearDown() override { setColourChooser({}); }

    template <typename T = QWidget> T *child(const char *name) const
    {
        T *w = panel->template findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    bool shown(const char *name) const { return !child(name)->isHidden(); }
};

} // namespace velunor::test
