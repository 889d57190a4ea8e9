#include "filebytes.h"
#include "gui/centre/centretextpanel.h"
#include "gui/demo/democontroller.h"
#include "gui/main/mainwindow.h"
#include "gui/strings/ringtextpanel.h"
#include "messagecatcher.h"
#include "widgets/sealtextedit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct StillDesktop : DemoInputSink {
    std::vector<QString> log;
    QPoint pointerPos() const override { return {}; }
    void movePointer(QPoint) override {}
    void click(QPoint p) override { log.push_back(QStringLiteral("click")); }
    void typeChar(int editor, uint8_t byte) override {}
};

// Typing as the keyboard delivers it: one key event with its text per character.
void type(QWidget *editor, const QString &text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

TEST(DemoController, RecordsWhatIsTypedIntoTheEditorsOnceAndEndsOnF2)
{
    test::MessageCatcher catcher;
    QTemporaryDir dir;
    MainWindow window;
    StillDesktop desktop;
    DemoController demo(window, &desktop);
    ASSERT_TRUE(demo.start(QStringLiteral("rec"), dir.path()));
    EXPECT_TRUE(demo.timer3()->isActive());

    type(window.ringTextPanel()->editor2(), QStringLiteral("Аб"));
    type(window.centreTextPanel()->editorc(), QStringLiteral("z"));
    QTest::keyClick(window.ringTextPanel()->editor1(), Qt::Key_Backspace);
    QTest::keyPress(window.ringTextPanel()->editor1(), Qt::Key_Escape);
    demo.Timer3Timer();
    QTest::keyRelease(window.ringTextPanel()->editor1(), Qt::Key_Escape);
    QTest::keyPress(&window, Qt::Key_F2);
    demo.Timer3Timer();
    QTest::keyRelease(&window, Qt::Key_F2);

    EXPECT_FALSE(demo.timer3()->isActive());
    EXPECT_EQ(test::fileBytes(QDir(dir.path()).filePath(QStringLiteral("demo"))),
              QByteArray("\x02\xC0\x02\xE1\x03z\x01\x1B\x04"))
        << "Esc typed into an editor is a character of code 27 as well as the click key";
    EXPECT_EQ(desktop.log.size(), 1u);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST(DemoController, PlaybackTypesIntoTheEditorAndAMissingFileIsReported)
{
    test::MessageCatcher catcher;
    QTemporaryDir dir;
    MainWindow window;
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("demo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x03\xC4\x03\xE0", 4);
    }
    DemoController demo(window);
    ASSERT_TRUE(demo.start(QStringLiteral("demo"), dir.path()));
    demo.Timer3Timer();
    demo.Timer3Timer();
    EXPECT_EQ(window.centreTextPanel()->editorc()->toPlainText(), QStringLiteral("Да"));
    EXPECT_FALSE(demo.timer3()->isActive());

    QTemporaryDir empty;
    DemoController other(window);
    EXPECT_FALSE(other.start(QStringLiteral("demo"), empty.path()));
    EXPECT_EQ(catcher.errors.size(), 1u);
    EXPECT_FALSE(other.timer3()->isActive());
    EXPECT_FALSE(other.start(QStringLiteral("Demo"), dir.path())) << "the argument is compared exactly";
}

// F1 is the user guide's key while recording too; the recorder pauses on F3.
TEST(DemoController, F3PausesTheRecordingAndF1StillOpensTheGuide)
{
    test::MessageCatcher catcher;
    QTemporaryDir dir;
    MainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    StillDesktop desktop;
    DemoController demo(window, &desktop);
    ASSERT_TRUE(demo.start(QStringLiteral("rec"), dir.path()));
    QSignalSpy guide(window.findChild<QAction *>(QStringLiteral("N9")), &QAction::triggered);

    QWidget *editor = window.ringTextPanel()->editor1();
    editor->setFocus();
    // F3 held over two ticks gives two pauses, as the recorder always counted held keys.
    for (auto [key, ticks] : {std::pair{Qt::Key_F1, 1}, std::pair{Qt::Key_F3, 2}, std::pair{Qt::Key_F2, 1}}) {
        QTest::keyPress(editor, key);
        for (int i = 0; i < ticks; ++i)
            demo.Timer3Timer();
        QTest::keyRelease(editor, key);
    }
    EXPECT_EQ(guide.count(), 1);
    EXPECT_FALSE(demo.timer3()->isActive());
    EXPECT_EQ(test::fileBytes(QDir(dir.path()).filePath(QStringLiteral("demo"))), QByteArray("\x05\x05"))
        << "two pauses, nothing for F1";
}
