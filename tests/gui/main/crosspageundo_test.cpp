// Undo and redo of the design are one history whatever has the focus and whichever page is
// shown: the keys go to the focused widget as the user presses them.
#include "document/documentdump.h"
#include "document/viewstate.h"
#include "gui/main/edithistory.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "mainwindowtest.h"
#include "messagecatcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct CrossPageUndoTest : test::MainWindowTest {
    // The dumped lines where the design differs from expected; empty when it is the same.
    // Where the user is (the active editor) is no part of what undo restores.
    std::string differences(const SealDocument &expected) const
    {
        const QList<QByteArray> want = documentToJson(withViewOf(expected, window->document())).split('\n');
        const QList<QByteArray> have = documentToJson(window->document()).split('\n');
        std::string out;
        for (qsizetype i = 0; i < std::max(want.size(), have.size()); ++i) {
            const QByteArray a = want.value(i), b = have.value(i);
            if (a != b)
                out += "line " + std::to_string(i) + ": " + a.trimmed().toStdString() + " -> " +
                       b.trimmed().toStdString() + "\n";
        }
        return out;
    }
    const DocumentHistory &history() const { return window->editHistory().history(); }
    template <typename T = QWidget> T *child(const QString &name) const
    {
        T *w = window->findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    void clickTab(int index)
    {
        QTabBar *bar = window->notebook()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    void clickInto(QWidget *w)
    {
        QTest::mouseClick(w->focusProxy() ? w->focusProxy() : w, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
    }
    // A shortcut as the user presses it: to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
        QCoreApplication::processEvents();
    }
};

// Edit a field on one page, go to another page, click into a control there, undo and redo.
TEST_F(CrossPageUndoTest, UndoAndRedoFromAnyFocusedControlOnAnotherPage)
{
    struct Case {
        int page;
        const char *focus;
    };
    // The seal view's redraws write their results into the design at moments of their own; the
    // test with the view open is RedrawsOfTheShownPreviewAreNoSteps.
    child<QToolButton>(QStringLiteral("SpeedButton35"))->click();
    ASSERT_FALSE(window->previewWindow()->isVisible());
    int n = 0;
    for (const Case c :
         {Case{0, "Editor1"}, Case{0, "Editor2"}, Case{2, "editorc"}, Case{2, "fontnamec"}, Case{1, "LabeledEdit2"}}) {
        SCOPED_TRACE(c.focus);
        ++n;
        const SealDocument before = window->document();
        clickTab(1);
        auto *field = child<QLineEdit>(QStringLiteral("LabeledEdit1"));
        clickInto(field);
        field->selectAll();
        QTest::keyClicks(field, QString::number(n + 0.25));
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        const SealDocument after = window->document();
        ASSERT_NE(differences(before), "");

        clickTab(c.page);
        clickInto(child(QLatin1String(c.focus)));
        ASSERT_EQ(differences(after), "") << "looking at another page changes nothing";
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(differences(before), "") << "undo";
        EXPECT_TRUE(history().canRedo());
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(differences(after), "") << "redo";
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(differences(before), "") << "undo again";
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(differences(after), "") << "redo again";
    }
    EXPECT_TRUE(catcher.errors.empty());
}

// Undo keeps the editor the font controls act on, but what they show follows the restored text.
TEST_F(CrossPageUndoTest, FontControlsShowTheRestoredTextAtTheCaret)
{
    clickTab(0);
    auto *editor = child(QStringLiteral("Editor1"));
    clickInto(editor);
    QTest::keyClicks(editor, QStringLiteral("AB"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    auto *bold = child<QToolButton>(QStringLiteral("BoldButton"));
    QTest::mouseClick(bold, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bold->isChecked());
    ASSERT_TRUE(editor->hasFocus()) << "the button leaves the focus in the editor";

    ASSERT_TRUE(window->document().topText.lineChars(0).value(0).bold);
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(window->document().topText.lineChars(0).value(0).bold);
    EXPECT_FALSE(bold->isChecked()) << "the text is not bold any more";
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(bold->isChecked());
}

// The shown preview writes what its redraw worked out (the contour length) back into the design;
// the redraw after an undo must not count as an edit that drops the redo.
TEST_F(CrossPageUndoTest, RedrawsOfTheShownPreviewAreNoSteps)
{
    // Waits for the redraw that writes back the contour length of the design shown.
    auto contourBecomes = [this](auto isRight) {
        return QTest::qWaitFor([&] { return isRight(window->document().contourLength); }, 10000);
    };
    ASSERT_TRUE(window->previewWindow()->isVisible()) << "shown from the start";
    ASSERT_TRUE(contourBecomes([](double c) { return c > 0; }));
    const SealDocument before = window->document();

    clickTab(1);
    auto *field = child<QLineEdit>(QStringLiteral("LabeledEdit1"));
    clickInto(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1.5"));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(contourBecomes([&](double c) { return c != before.contourLength; }))
        << "the redraw writes its result back";
    press(Qt::Key_Shift, Qt::NoModifier); // the next key looks at the design again
    const SealDocument after = window->document();
    ASSERT_EQ(history().undoCount(), 1);

    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(contourBecomes([&](double c) { return c == before.contourLength; }));
    QTest::qWait(100); // the redraw after the undo
    press(Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(differences(before), "");
    EXPECT_TRUE(history().canRedo());
    EXPECT_FALSE(history().canUndo());
    press(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(contourBecomes([&](double c) { return c == after.contourLength; }));
    QTest::qWait(100);
    press(Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(differences(after), "");
    EXPECT_EQ(history().undoCount(), 1);
    EXPECT_FALSE(history().canRedo());
}

} // namespace
