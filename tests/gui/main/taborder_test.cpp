// Tab walks every page in reading order: top to bottom, and left to right where controls share
// a row or a group stands beside another; Shift+Tab walks back the same way.
#include "gui/main/mainwindow.h"
#include "mainwindowtest.h"
#include "messagecatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The window and the message catcher come from MainWindowTest.
struct TabOrderTest : test::MainWindowTest {
    // The names focus visits on page, starting at its first control, pressing key each time,
    // until it leaves the page.
    std::vector<std::string> walk(int page, const std::string &first, Qt::KeyboardModifiers modifiers = {})
    {
        // The page is made current first, so its controls are shown and can take focus.
        window->notebook()->setCurrentIndex(page);
        QWidget *pageWidget = window->notebook()->widget(page);
        auto *start = pageWidget->findChild<QWidget *>(QString::fromStdString(first));
        EXPECT_TRUE(start) << first;
        // A missing start name gives an empty walk, which then fails against the expected list.
        if (!start)
            return {};
        // The Tab reason makes the first control take focus as it would from the keyboard.
        start->setFocus(Qt::TabFocusReason);
        std::vector<std::string> names;
        // The walk ends when focus leaves the page, vanishes, or comes back to a name already
        // visited, as when it wraps around inside the page; 100 presses bound it otherwise.
        for (int i = 0; i < 100; ++i) {
            QWidget *focus = QApplication::focusWidget();
            // Names are compared as text, so a second control with an empty object name also ends
            // the walk.
            if (!focus || !pageWidget->isAncestorOf(focus) ||
                std::find(names.begin(), names.end(), focus->objectName().toStdString()) != names.end())
                break;
            names.push_back(focus->objectName().toStdString());
            // The key goes to whatever holds focus now; passing Shift walks backwards.
            QTest::keyClick(focus, Qt::Key_Tab, modifiers);
        }
        return names;
    }
};

TEST_F(TabOrderTest, EveryPageInReadingOrder)
{
    // Each list is the order expected on the page of the same index; its first name starts the
    // forward walk and its last the backward one.
    const std::vector<std::vector<std::string>> pages = {
        {"FontName", "FontSize", "BoldButton", "ItalicButton", "BoldButtonColour", "SpeedButton1", "Edit11", "Edit12",
         "ComboBox3", "SpeedButton9", "Editor1", "SpeedButton10", "Editor2"},
        {"LabeledEdit1", "LabeledEdit2", "LabeledEdit8", "LabeledEdit3", "LabeledEdit4", "LabeledEdit6",
         "FitWidthButton", "ComboBox1", "CheckBox5", "LabeledEdit5", "Panel4", "CheckBox6", "CheckBox4", "CheckBox3",
         "CheckBox10", "CheckBox14"},
        {"fontnamec",     "Fontsizec",     "SpeedButton11", "SpeedButton12", "SpeedButton11Colour",
         "SpeedButton13", "Edit15",        "Edit16",        "ComboBox4",     "editorc",
         "LabeledEdit9",  "LabeledEdit10", "LabeledEdit16", "LabeledEdit17", "FitSizeButton",
         "CheckBox12",    "SpeedButton16", "TrackBar1",     "Panel5",        "CheckBox13",
         "LabeledEdit11", "LabeledEdit12", "LabeledEdit15", "LabeledEdit14", "LabeledEdit13"},
        // The circle is the chosen outline kind: Tab enters the kind buttons there.
        {"SpeedButton7", "SpinEdit1", "Edit6", "CheckBox1", "Panel3", "Edit1", "Edit3", "Edit2", "CheckBox18",
         "Button1", "TrackBar5", "TrackBar6", "Edit19", "Edit20"},
        {"SpeedButton3",  "Edit13",        "SpeedButton43",   "Edit14",        "CheckBox17",    "SpeedButton30",
         "SpeedButton40", "SpeedButton34", "SpeedButton28",   "SpeedButton27", "SpeedButton26", "SpeedButton25",
         "SpeedButton24", "SpeedButton23", "SpeedButton22",   "SpeedButton21", "SpeedButton20", "SpeedButton19",
         "SpeedButton31", "Edit17",        "Edit18",          "ComboBox2",     "TrackBar2",     "TrackBar3",
         "TrackBar4",     "SpeedButton33", "LabeledEdit18",   "LabeledEdit19", "LabeledEdit20", "LabeledEdit21",
         "CheckBox16",    "SpeedButton18", "printToPdfButton"},
    };
    for (int page = 0; page < int(pages.size()); ++page) {
        // Failures carry the tab's caption, so a broken page is named.
        SCOPED_TRACE(window->notebook()->tabText(page).toStdString());
        const std::vector<std::string> &expected = pages[size_t(page)];
        const std::vector<std::string> forward = walk(page, expected.front());
        EXPECT_EQ(forward, expected);
        // Walked back from the last control and reversed, the list must match the forward one, so
        // both directions cover the same controls and stop at the same edges.
        std::vector<std::string> backward = walk(page, expected.back(), Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward) << "Shift+Tab walks back";
    }
}

// Controls shown only for some designs take their place in the order once shown.
TEST_F(TabOrderTest, ControlsShownLaterFitIntoTheOrder)
{
    window->notebook()->setCurrentIndex(1);
    // Once clicked, SpeedButton14 and LabeledEdit7 are expected between CheckBox6 and CheckBox4,
    // where the first test walks straight from CheckBox6 to CheckBox4.
    window->findChild<QAbstractButton *>(QStringLiteral("CheckBox6"))->click(); // underline from pictures
    EXPECT_EQ(walk(1, "LabeledEdit5"),
              (std::vector<std::string>{"LabeledEdit5", "Panel4", "CheckBox6", "SpeedButton14", "LabeledEdit7",
                                        "CheckBox4", "CheckBox3", "CheckBox10", "CheckBox14"}));
    window->notebook()->setCurrentIndex(3);
    window->findChild<QAbstractButton *>(QStringLiteral("SpeedButton5"))->click(); // a regular polygon
    window->findChild<QAbstractButton *>(QStringLiteral("CheckBox1"))->click();    // frame of pictures
    // Against the circle's list, the walk starts at SpeedButton5, has spinedit2 where Edit6 was,
    // Edit4 and Edit5 where Edit1, Edit3 and Edit2 were, and CheckBox2, CheckBox7 and SpeedButton2
    // before CheckBox18.
    EXPECT_EQ(walk(3, "SpeedButton5"),
              (std::vector<std::string>{"SpeedButton5", "SpinEdit1", "spinedit2", "CheckBox1", "Panel3", "Edit4",
                                        "Edit5", "CheckBox2", "CheckBox7", "SpeedButton2", "CheckBox18", "Button1",
                                        "TrackBar5", "TrackBar6", "Edit19", "Edit20"}));
    // Neither the clicks nor the walks may raise an error message.
    EXPECT_TRUE(catcher.errors.empty());
}

} // namespace
