/*
 * Checks the seal preview inside a main window: where the floating view is placed on the screen,
 * how the seal is drawn at the view's size and as raw raster pixels, zooming with the buttons, the
 * wheel and by dragging, the natural size taken from the screen's DPI, that showing the view
 * leaves keyboard focus in the editor, and pointing at or dragging the seal's letters.
 * PreviewFixture builds and shows a 1000×700 main window with its preview visible, and gives
 * helpers to float the view, wait for a redraw and count dark pixels. PointingFixture adds a lower
 * ring text with one red letter and finds that letter on the screen by its colour. Where a test
 * waits for a redraw, it makes a QSignalSpy on redrawn before it triggers the drawing.
 */
#include "document/sealdocument.h"
#include "gui/main/edithistory.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "gui/strings/ringtextpanel.h"
#include "messagecatcher.h"
#include "widgets/sealtextedit.h"
#include "widgets/zoomview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Each test gets its own main window, shown and exposed before preview is read, so the view has
// real geometry and a screen; preview is borrowed from window and is used only while window lives.
struct PreviewFixture : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    PreviewWindow *preview = nullptr;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15});
        window->resize(1000, 700);
        window->show();
        // Fails the set-up if the window is never mapped, so no later geometry check reads an
        // unshown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        preview = window->previewWindow();
        ASSERT_TRUE(preview->isVisible());
    }

    // The view shown as a window of its own of the given size.
    void floatAt(QSize size)
    {
        // Floating gives the view a window of its own, so resize sets that window's size; the wait
        // covers the time the view takes to appear as its own window.
        preview->setFloating(true);
        preview->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview->isVisible(); }));
    }

    void waitForDrawing()
    {
        // The spy is made before showr() so a redraw that finishes at once is still counted; wait
        // fails the test if no redraw comes within 5 s.
        QSignalSpy drawn(preview, &PreviewWindow::redrawn);
        window->showr();
        ASSERT_TRUE(drawn.wait(5000));
    }

    int inkPixels() const
    {
        // Counts pixels darker than mid-grey (qGray below 128); converting to RGB32 lets pixel()
        // read any stored format the same way. The same seal on a larger side covers more pixels,
        // which the drawing test relies on.
        const QImage img = preview->paintbox1()->image().convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ink += qGray(img.pixel(x, y)) < 128;
        return ink;
    }
};

TEST(PreviewPlacement, StaysFullyOnTheScreenBesideOrOverTheMainWindow)
{
    const QRect screen1024(0, 0, 1024, 740); // 1024 × 768 less a panel
    // The preview's outer size, used by every case.
    const QSize frame(144, 166);
    struct Case {
        const char *name;
        QRect main;
        QRect room;
        QPoint expected;
    };
    // The expected points sit just right of the main window (x = main.right() + 1), vertically
    // centred on it (y = centre − 83), then pulled inside room: 0,0 700×600 gives x 700 and y 300
    // − 83 = 217; a full-width window gives x = 1024 − 144 = 880; a window at y −200, 300 high,
    // would give −133, held at 0; one at y 600, 500 high, gives 767, held at 740 − 166 = 574.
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
        // Besides the exact point, the whole frame must lie inside room.
        EXPECT_TRUE(c.room.contains(QRect(at, frame)));
    }
}

TEST_F(PreviewFixture, FloatingViewStaysInsideTheScreenWhereverTheMainWindowIs)
{
    // availableGeometry leaves out panels; the main window is put at three places near its corners
    // in turn.
    const QRect room = window->screen()->availableGeometry();
    for (const QPoint mainAt : {room.topLeft(), room.topRight() - QPoint(200, 0), room.bottomLeft() - QPoint(0, 100)}) {
        SCOPED_TRACE(testing::Message() << mainAt.x() << "," << mainAt.y());
        window->move(mainAt);
        floatAt(QSize(5000, 300)); // wider than any screen
        // Whatever size showNaturalSize gives the floating view, its frame, decorations included,
        // must stay inside the available area.
        preview->showNaturalSize();
        EXPECT_TRUE(room.contains(preview->frameGeometry()));
        // Docked again so the next position starts from the same state.
        preview->setFloating(false);
    }
}

TEST_F(PreviewFixture, DrawsTheSealSmoothAtTheSizeOfTheView)
{
    waitForDrawing();
    // side is in view coordinates while the image is in device pixels, so on a screen with ratio 2
    // a side of 200 gives an image 400 wide.
    const int side = preview->paintbox1()->side();
    const QImage &shown = preview->paintbox1()->image();
    EXPECT_EQ(shown.width(), int(std::lround(side * preview->devicePixelRatioF())));
    // Anti-aliased: the edges carry the levels of their coverage between paper and ink, not
    // just the two of a raster.
    QSet<QRgb> levels;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            levels.insert(shown.pixel(x, y));
    EXPECT_GE(levels.size(), 8);
    // Ink at the docked size, to compare after the view grows.
    const int smallInk = inkPixels();

    // Made before floating so the redraw that the larger size causes is caught.
    QSignalSpy drawn(preview, &PreviewWindow::redrawn);
    floatAt(QSize(700, 600));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.count() >= 1; }));
    // A redrawn signal may come from an earlier size, so the test also waits until the image width
    // matches the new side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->paintbox1()->image().width() == preview->paintbox1()->side(); }))
        << preview->paintbox1()->image().width();
    EXPECT_GT(preview->paintbox1()->side(), side);
    EXPECT_GT(inkPixels(), smallInk);

    // "Пиксели рисунка": the final raster's own pixels, two colours.
    window->document().controls.upDown[22] = 300;
    preview->findChild<QCheckBox *>(QStringLiteral("rasterPixelsBox"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->paintbox1()->image().width() == 300; }))
        << preview->paintbox1()->image().width();
    QSet<QRgb> raw;
    const QImage pixels = preview->paintbox1()->image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            raw.insert(pixels.pixel(x, y));
    // Raw raster pixels give at most three distinct colours, against the eight or more levels
    // required of the smooth drawing.
    EXPECT_LE(raw.size(), 3);
}

TEST_F(PreviewFixture, ZoomButtonsWheelAndPanning)
{
    // fitted is the side chosen for a 260×260 view; it must be over 50 so that zooming and panning
    // have room.
    floatAt(QSize(260, 260));
    ZoomView *view = preview->paintbox1();
    const int fitted = view->side();
    ASSERT_GT(fitted, 50);

    // The wheel zooms round the pointer; the picture is drawn at the new side.
    const QPoint centre(view->width() / 2, view->height() / 2);
    // One wheel notch (angle delta 120) at the centre; side is expected to grow by 1.25 and be
    // rounded, e.g. 200 becomes 250.
    QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const int zoomed = int(std::lround(fitted * 1.25));
    EXPECT_EQ(view->side(), zoomed);
    // The image is redrawn later, so the test waits until its width is the zoomed side in device
    // pixels.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return view->image().width() == int(std::lround(zoomed * preview->devicePixelRatioF()));
    })) << view->image().width();

    // Dragging paper pans, but never past the picture's edge.
    const QPoint before = view->origin();
    const QPoint corner(2, 2); // paper, not an element of the seal
    // The drag moves the pointer 100 down and 100 right from a paper corner.
    QTest::mousePress(view, Qt::LeftButton, {}, corner);
    QTest::mouseMove(view, corner + QPoint(100, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, corner + QPoint(100, 100));
    // Panning down is possible only when the picture is taller than the view; origin y at 0 then
    // marks the picture's top edge.
    ASSERT_GT(view->side(), view->height());
    EXPECT_EQ(view->origin().y(), 0) << "moved down to the picture's edge, no further";
    EXPECT_NE(view->origin(), before);

    // The pixel button is expected to show one raster pixel per screen pixel, so with 1000 stored
    // the side becomes 1000.
    window->document().controls.upDown[22] = 1000;
    preview->findChild<QToolButton *>(QStringLiteral("pixelButton"))->click();
    EXPECT_EQ(view->side(), 1000) << "one raster pixel per screen pixel";
    // Fit returns to fitting: the side is the smaller of the view's width and height.
    preview->findChild<QToolButton *>(QStringLiteral("fitButton"))->click();
    EXPECT_TRUE(view->fitted());
    EXPECT_EQ(view->side(), std::min(view->width(), view->height()));
}

TEST_F(PreviewFixture, NaturalSizeFollowsThePhysicalDpiOfTheScreen)
{
    const double dpi = preview->screen()->physicalDotsPerInchX();
    // Millimetres to inches to dots: a 40 mm seal at 96 dpi would give 40 / 25.4 × 96 ≈ 151.2,
    // rounded to 151.
    const int expected = int(std::lround(window->document().sealSizeMm / 25.4 * dpi));
    EXPECT_EQ(preview->naturalSide(), expected);
    preview->findChild<QToolButton *>(QStringLiteral("naturalButton"))->click();
    EXPECT_EQ(preview->paintbox1()->side(), expected);
}

TEST_F(PreviewFixture, ShowingDoesNotTakeTheKeyboardFromTheEditor)
{
    EXPECT_TRUE(preview->testAttribute(Qt::WA_ShowWithoutActivating));
    // SpeedButton35 toggles the preview; the first click hides it, so the second can show it again
    // while the editor holds focus.
    auto *toggle = window->findChild<QToolButton *>(QStringLiteral("SpeedButton35"));
    toggle->click();
    ASSERT_FALSE(preview->isVisible());
    QLineEdit *editor = nullptr;
    // The first visible line edit of the main window serves as the editor.
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (!editor && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    // The main window is activated and the editor focused before the preview appears, so a later
    // change of focus would come from the showing.
    window->activateWindow();
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    toggle->click();
    // A short pause lets the show, and any activation it might cause, be processed.
    QTest::qWait(50);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_TRUE(editor->hasFocus());
}

// Pointing at the seal. Ring line 3's lower text is "АБВГД" with only "В" in red, so the letter
// is found on the screen by its colour, independently of the layout the view reads.
struct PointingFixture : PreviewFixture {
    // Red's components, (220, 0, 0), are those of the letter's colour set below.
    static constexpr QRgb Red = qRgb(220, 0, 0);

    void SetUp() override
    {
        PreviewFixture::SetUp();
        SealDocument &doc = window->document();
        CharStyle plain;
        plain.pointSize = 12;
        // The red style is the plain one with automatic colour turned off, so its own colour is
        // used.
        CharStyle red = plain;
        red.autoColor = false;
        red.color = 0x0000DC; // 0x00BBGGRR
        doc.bottomText.clear(plain);
        // Two empty lines first put "АБВГД" into block 2 of the lower text, the block the click
        // test expects the caret in.
        doc.bottomText.append(QStringLiteral("\n\n"), plain);
        doc.bottomText.append(QStringLiteral("АБ"), plain);
        doc.bottomText.append(QStringLiteral("В"), red);
        doc.bottomText.append(QStringLiteral("ГД"), plain);
        // The edited design is put into the widgets and the view, then the view is floated large
        // and the fixture waits for a full redraw so the red letter is in the image.
        window->showLoadedDocument();
        floatAt(QSize(560, 560));
        waitForDrawing();
    }

    // Screen position (in the view) of the red letter's middle, or nothing.
    std::optional<QPointF> redLetter() const
    {
        ZoomView *view = preview->paintbox1();
        const QImage img = view->image().convertToFormat(QImage::Format_RGB32);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // Takes strong red pixels only; edge pixels mixed with paper have more green and
                // blue and drop out, which keeps the mean near the letter's core.
                if (qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        // Fewer than five matches counts as no letter, so stray pixels give no point.
        if (n < 5)
            return std::nullopt;
        // The mean is in image coordinates; fromPicture maps it into the view for mouse events.
        return view->fromPicture(QPointF(sx / n, sy / n));
    }

    // Degrees of a view position round the seal's centre, clockwise on screen.
    double angleOf(QPointF at) const
    {
        ZoomView *view = preview->paintbox1();
        // The seal's centre is taken as the middle of the image, mapped into the view.
        const QPointF c = view->fromPicture(QPointF(view->image().width() / 2.0, view->image().height() / 2.0));
        // With y growing downwards, atan2 grows clockwise; the result lies from −180 to 180
        // degrees.
        return std::atan2(at.y() - c.y(), at.x() - c.x()) * 180 / M_PI;
    }
};

TEST_F(PointingFixture, ClickOnALetterOfALowerTextPutsTheCaretThere)
{
    const std::optional<QPointF> letter = redLetter();
    ASSERT_TRUE(letter);
    ZoomView *view = preview->paintbox1();
    // A move without a button (QTest moves the platform cursor, which offscreen has none of).
    QMouseEvent hover(QEvent::MouseMove, *letter, view->mapToGlobal(*letter), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // Sent straight to the view so its hover handling runs without a platform cursor.
    QApplication::sendEvent(view, &hover);
    EXPECT_FALSE(view->highlight().isEmpty()) << "the text under the pointer is outlined";
    // elementAt works in picture coordinates, so the point is mapped back with toPicture.
    EXPECT_EQ(preview->elementAt(view->toPicture(*letter)).kind, SealElementKind::RingBottomText);

    QTest::mouseClick(view, Qt::LeftButton, {}, letter->toPoint());
    EXPECT_EQ(window->notebook()->currentIndex(), 0) << "the page of the ring texts";
    EXPECT_EQ(window->document().currentRingLine, 3);
    SealTextEdit *lower = window->ringTextPanel()->editor2();
    EXPECT_EQ(window->focusWidget(), lower) << "the keys go to the lower editor once the window is active";
    const QTextCursor caret = lower->textCursor();
    // Block 2 is the third line, and position 2 is after "АБ", so the caret sits just before "В".
    EXPECT_EQ(caret.blockNumber(), 2);
    EXPECT_EQ(caret.positionInBlock(), 2) << "before the red letter";
}

TEST_F(PointingFixture, DraggingARingTextTurnsItByTheDraggedAngleInOneStep)
{
    const std::optional<QPointF> from = redLetter();
    ASSERT_TRUE(from);
    const double startAngle = angleOf(*from);
    const int offsetBefore = window->document().ringLine(3).offsetPercent;
    // The undo count before the drag, to check that the whole drag adds exactly one step.
    const int stepsBefore = window->editHistory().history().undoCount();

    // Along the ring, 36° clockwise, in small moves as a hand does.
    ZoomView *view = preview->paintbox1();
    const QPointF centre = view->fromPicture(QPointF(view->image().width() / 2.0, view->image().height() / 2.0));
    // The letter's distance from the centre; every move keeps this radius so that the pointer
    // follows the ring.
    const double radius = QLineF(centre, *from).length();
    QTest::mousePress(view, Qt::LeftButton, {}, from->toPoint());
    // Twelve moves of 3° each reach 36°, so the test sees whether the intermediate moves add steps
    // of their own.
    for (int step = 1; step <= 12; ++step) {
        const double a = (startAngle + 3.0 * step) * M_PI / 180;
        QTest::mouseMove(view, (centre + QPointF(std::cos(a), std::sin(a)) * radius).toPoint());
    }
    const double a = (startAngle + 36) * M_PI / 180;
    QTest::mouseRelease(view, Qt::LeftButton, {}, (centre + QPointF(std::cos(a), std::sin(a)) * radius).toPoint());
    QTest::qWait(20);

    // 36 / 360 = 0.1 of the ring, so ten percent is added to the offset.
    EXPECT_EQ(window->document().ringLine(3).offsetPercent, offsetBefore + 10) << "36° is a tenth of the ring";
    EXPECT_EQ(window->editHistory().history().undoCount(), stepsBefore + 1) << "one drag, one step";
    waitForDrawing();
    const std::optional<QPointF> to = redLetter();
    ASSERT_TRUE(to);
    double turned = angleOf(*to) - startAngle;
    // Whole turns are taken off so that a start near ±180° does not give a difference near 360.
    turned -= 360 * std::round(turned / 360);
    // 1.8° is half of one percent step (3.6°), the furthest a whole-percent offset can be from
    // 36°, with 0.5° more allowed.
    EXPECT_NEAR(turned, 36, 1.8 + 0.5) << "the letter follows the pointer (a whole percent is 3.6°)";

    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("TabbedNotebook1"));
    ASSERT_TRUE(pages);
    // Another page is shown first so that the check below can tell that undo moves to the ring
    // line's page.
    pages->setCurrentIndex(2);
    window->undo();
    EXPECT_EQ(window->document().ringLine(3).offsetPercent, offsetBefore);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("RingLinePage"))
        << "undo shows the ring's offset the drag changed";
}

} // namespace
