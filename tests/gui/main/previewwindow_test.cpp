#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "messagecatcher.h"
#include "widgets/zoomview.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct PreviewFixture : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    PreviewWindow *preview = nullptr;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        preview = window->previewWindow();
    }

    void open()
    {
        window->findChild<QToolButton *>(QStringLiteral("SpeedButton35"))->click();
        ASSERT_TRUE(preview->isVisible());
    }

    int inkPixels() const
    {
        const QImage img = preview->paintbox1()->image().convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ink += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    }
};

TEST(PreviewPlacement, StaysFullyOnTheScreenBesideOrOverTheMainWindow)
{
    const QRect screen1024(0, 0, 1024, 740); // 1024 × 768 less a panel
    const QSize frame(144, 166);
    struct Case {
        const char *name;
        QRect main;
        QRect room;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", QRect(0, 0, 700, 600), screen1024, QPoint(700, 217)},
        {"main window fills the width", QRect(0, 0, 1024, 700), screen1024, QPoint(880, 267)},
        {"main window partly off the right", QRect(400, 100, 800, 600), screen1024, QPoint(880, 317)},
        {"main window high up", QRect(0, -200, 700, 300), screen1024, QPoint(700, 0)},
        {"main window low down", QRect(0, 600, 700, 500), screen1024, QPoint(700, 574)},
        {"second screen to the right", QRect(1100, 0, 700, 600), QRect(1024, 0, 1280, 1024), QPoint(1800, 217)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = placeBeside(c.main, frame, c.room);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(c.room.contains(QRect(at, frame)));
    }
}

TEST_F(PreviewFixture, OpensInsideTheScreenWhereverTheMainWindowIs)
{
    const QRect room = window->screen()->availableGeometry();
    for (const QPoint mainAt : {room.topLeft(), room.topRight() - QPoint(200, 0), room.bottomLeft() - QPoint(0, 100)}) {
        SCOPED_TRACE(testing::Message() << mainAt.x() << "," << mainAt.y());
        window->move(mainAt);
        open();
        EXPECT_TRUE(room.contains(preview->frameGeometry()));
        preview->close();
    }
}

TEST_F(PreviewFixture, DrawsTheSealAtTheSizeTheWindowIsResizedTo)
{
    open();
    EXPECT_EQ(preview->paintbox1()->image().size(), QSize(140, 140));
    const int smallInk = inkPixels();
    QSignalSpy drawn(preview, &PreviewWindow::redrawn);
    preview->resize(420, 300);
    QTRY_VERIFY(drawn.count() >= 1);
    EXPECT_EQ(preview->paintbox1()->image().size(), QSize(300, 300)) << "the shorter side, not a stretched 140";
    EXPECT_GT(inkPixels(), 3 * smallInk);

    // A design change reaches the enlarged view at its size too.
    drawn.clear();
    window->showr();
    QTRY_COMPARE_WITH_TIMEOUT(drawn.count(), 1, 2000);
    EXPECT_EQ(preview->paintbox1()->image().size(), QSize(300, 300));
}

TEST_F(PreviewFixture, ZoomKeysWheelAndPanning)
{
    open();
    preview->resize(200, 200);
    QTRY_COMPARE(preview->paintbox1()->side(), 200);
    ZoomView *view = preview->paintbox1();

    // The wheel zooms round the pointer; the picture is drawn at the new side.
    const QPoint centre(view->width() / 2, view->height() / 2);
    QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_EQ(view->side(), 250);
    EXPECT_EQ(view->image().size(), QSize(250, 250));
    EXPECT_EQ(view->origin(), QPoint(-25, -25)) << "the centre stays under the pointer";

    // Dragging pans, but never past the picture's edge.
    QTest::mousePress(view, Qt::LeftButton, {}, centre);
    QTest::mouseMove(view, centre + QPoint(10, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, centre + QPoint(10, 5));
    EXPECT_EQ(view->origin(), QPoint(-15, -20));
    QTest::mousePress(view, Qt::LeftButton, {}, centre);
    QTest::mouseMove(view, centre + QPoint(100, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, centre + QPoint(100, 100));
    EXPECT_EQ(view->origin(), QPoint(0, 0));

    preview->activateWindow();
    QTRY_VERIFY(preview->isActiveWindow());
    window->document().controls.upDown[22] = 1000;
    QTest::keyClick(preview, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(view->side(), 1000) << "one raster pixel per screen pixel";
    EXPECT_EQ(view->image().size(), QSize(1000, 1000));
    QTest::keyClick(preview, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(view->fitted());
    EXPECT_EQ(view->side(), std::min(view->width(), view->height()));
}

TEST_F(PreviewFixture, NaturalSizeFollowsThePhysicalDpiOfTheScreen)
{
    open();
    const double dpi = preview->screen()->physicalDotsPerInchX();
    const int expected = int(std::lround(window->document().sealSizeMm / 25.4 * dpi));
    EXPECT_EQ(preview->naturalSide(), expected);
    preview->showNaturalSize();
    EXPECT_EQ(preview->paintbox1()->side(), expected);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(preview->frameGeometry()));
}

TEST_F(PreviewFixture, OpeningDoesNotTakeTheKeyboardFromTheEditor)
{
    EXPECT_TRUE(preview->testAttribute(Qt::WA_ShowWithoutActivating));
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (!editor && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    window->activateWindow();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    open();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_TRUE(editor->hasFocus());
}

} // namespace
