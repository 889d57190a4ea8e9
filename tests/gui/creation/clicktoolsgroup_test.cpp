/*
 * Tests the click tools on the creation page: choosing a tool from the combo box, the three colour
 * sliders and the colour dialog that set the ink, and the fill and correction tools applied
 * through mouse events on the view. Each test builds a fresh page on a test host and a temporary
 * folder, usually creates a raster first, and then drives the widgets it finds by object name.
 * Changes are read back from the host's document, the raster, the view's image and the undo step
 * names the page reports.
 */
#include "gui/creation/clicktoolsgroup.h"
#include "gui/creation/creationpage.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "testhost.h"
#include "widgets/dialogs.h"
#include "widgets/imageview.h"
#include "widgets/sheetminiature.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Shared setup for the click tool tests. Tests reach the page's widgets only through their object
// names.
struct ClickToolsFixture : ::testing::Test {
    test::MessageCatcher catcher;
    test::TestHost host;
    QTemporaryDir folder;
    std::unique_ptr<CreationPage> page;
    // Names of the undo steps reported after SetUp, not counting the step for making the raster.
    std::vector<QString> edits;

    void SetUp() override
    {
        // The C locale makes numbers print and parse with a dot, whatever the machine's locale.
        QLocale::setDefault(QLocale::c());
        page = std::make_unique<CreationPage>(host, folder.path());
        // The tests check results right after the click that starts the work, so they rely on this
        // long inline wait.
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
        // The undo steps of the edits, by name ("Создать" makes one of its own).
        QObject::connect(page.get(), &CreationPage::rasterChanged, [this](const QString &name, const QString &) {
            if (name != QStringLiteral("создание рисунка"))
                edits.push_back(name);
        });
        page->showDocument();
    }
    // Clears the global colour chooser hook so a test's stub does not reach later tests.
    void TearDown() override { setColourChooser({}); }

    template <typename T = QWidget> T *child(const char *name) const
    {
        // A missing widget fails the current test with its name in the message.
        T *w = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    ClickToolsGroup &tools() { return *page->clickTools(); }
    void create(int n)
    {
        // Typing the resolution and pressing "SpeedButton3" is how the page makes its raster.
        child<QLineEdit>("Edit13")->setText(QString::number(n));
        child<QToolButton>("SpeedButton3")->click();
        ASSERT_TRUE(page->raster().created());
    }
    void chooseTool(const QString &text) { child<QComboBox>("ComboBox2")->setCurrentText(text); }
    // Builds a left-button view event. A move carries no changed button, and a release still names
    // the left button while no button is held any longer, which is how Qt reports these events.
    ViewMouse mouse(ViewMouse::Kind kind, QPoint view, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ViewMouse e;
        e.kind = kind;
        e.view = view;
        e.button = kind == ViewMouse::Move ? Qt::NoButton : Qt::LeftButton;
        e.buttons = kind == ViewMouse::Release ? Qt::NoButton : Qt::LeftButton;
        e.modifiers = mods;
        return e;
    }
};

TEST_F(ClickToolsFixture, StartsWithNoToolAndBlackInk)
{
    auto *combo = child<QComboBox>("ComboBox2");
    // Three tools: "Нет" first, "Коррекция" last, "Заливка" checked further down.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Нет"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Коррекция"));
    EXPECT_EQ(tools().tool(), ClickTool::None);
    for (const char *name : {"TrackBar2", "TrackBar3", "TrackBar4"}) {
        EXPECT_EQ(child<QSlider>(name)->value(), 0) << name;
        EXPECT_EQ(child<QSlider>(name)->maximum(), 255) << name;
        EXPECT_EQ(child<QSlider>(name)->orientation(), Qt::Vertical) << name;
    }
    // Choosing a tool is kept in the design's control state.
    chooseTool(QStringLiteral("Заливка"));
    // The combo's text goes into the document's controls, so a saved design remembers the tool.
    EXPECT_EQ(host.doc.controls.comboBox2, QStringLiteral("Заливка"));
    EXPECT_EQ(tools().tool(), ClickTool::Fill);
}

TEST_F(ClickToolsFixture, ColourBarsSetTheInkColour)
{
    // TrackBar2, 3 and 4 are red, green and blue. Green 128 gives 128 × 256 = 32768, so green sits
    // in the second byte of the ink value.
    child<QSlider>("TrackBar3")->setValue(128);
    EXPECT_EQ(host.doc.inkColor, 32768u);
    EXPECT_EQ(host.status, QStringLiteral("R: 0, G: 128, B: 0"));
    EXPECT_EQ(host.doc.controls.trackBar[3], 128);
    // The host hears of the change once per slider move.
    EXPECT_EQ(host.changeReports, 1);
    // The sheet marker draws in the ink colour.
    EXPECT_EQ(child<SheetMiniature>("Panel7")->markerColour(), QColor(0, 128, 0));

    child<QSlider>("TrackBar2")->setValue(255);
    // Red 255 lands in the low byte: 32768 + 255.
    EXPECT_EQ(host.doc.inkColor, 32768u + 255u);
    EXPECT_EQ(host.status, QStringLiteral("R: 255, G: 128, B: 0"));
}

TEST_F(ClickToolsFixture, ColourDialogMovesTheBars)
{
    // 0x204060 splits into blue 0x20, green 0x40 and red 0x60, as the slider checks below show.
    std::optional<uint32_t> answer = 0x204060;
    // Starts at 1 so the check below proves the dialog was offered the current ink, which is black
    // (0).
    uint32_t offered = 1;
    setColourChooser([&](uint32_t initial) {
        offered = initial;
        return answer;
    });
    child<QToolButton>("SpeedButton33")->click();
    EXPECT_EQ(offered, 0u);
    EXPECT_EQ(child<QSlider>("TrackBar2")->value(), 0x60);
    EXPECT_EQ(child<QSlider>("TrackBar3")->value(), 0x40);
    EXPECT_EQ(child<QSlider>("TrackBar4")->value(), 0x20);
    EXPECT_EQ(host.doc.inkColor, 0x204060u);

    // With no answer, the dialog counts as cancelled: the ink stays and no change is reported.
    answer.reset(); // cancel
    const int reports = host.changeReports;
    child<QToolButton>("SpeedButton33")->click();
    EXPECT_EQ(host.doc.inkColor, 0x204060u);
    EXPECT_EQ(host.changeReports, reports);
}

TEST_F(ClickToolsFixture, FillClickFillsTheAreaWithTheInkColourAfterAnUndoPicture)
{
    create(250);
    chooseTool(QStringLiteral("Заливка"));
    // Red ink is 255 in the low byte.
    child<QSlider>("TrackBar2")->setValue(255); // red ink
    // A real click on the view's top left corner: white background outside the seal.
    auto *view = child<ImageView>("Image5");
    // Goes through the real widget so the view's own mouse handling is covered too.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // A fill makes exactly one undo step, named "заливка".
    ASSERT_EQ(int(edits.size()), 1);
    EXPECT_EQ(edits.back(), QStringLiteral("заливка"));
    EXPECT_EQ(page->raster().image().pixel(0, 0), qRgb(255, 0, 0));
    // (249, 0) is the far top corner of the 250-pixel raster, reached by the same fill.
    EXPECT_EQ(page->raster().image().pixel(249, 0), qRgb(255, 0, 0));
    // The seal's centre (ink or its own white) is not part of the background.
    EXPECT_EQ(view->image().pixel(0, 0), qRgb(255, 0, 0));

    // A release dragged off the view fills nothing and stores no undo picture.
    page->sendViewMouse(mouse(ViewMouse::Release, {230, 40}));
    // Both releases fall outside the 200-pixel view, at x 230 and x −3.
    page->sendViewMouse(mouse(ViewMouse::Release, {-3, 40}));
    EXPECT_EQ(int(edits.size()), 1);

    // "Нет" does nothing on a click.
    chooseTool(QStringLiteral("Нет"));
    // With no tool chosen, a click makes no undo step.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(int(edits.size()), 1);
}

TEST_F(ClickToolsFixture, CorrectionStrokeAimsTheLinesAtItsPoints)
{
    // A 1000-pixel raster shown in the 200-pixel view, so one view pixel spans several raster
    // pixels.
    create(1000);
    // upDown[40] sets how many lines one stroke aims. Ten are expected below.
    host.doc.controls.upDown[40] = 10;
    host.doc.blurMode = false;
    std::vector<QPoint> targets;
    // Replaces the real correction with a recorder of each aimed point and the blur flag.
    tools().setCorrection([&](int x, int y, bool blur) {
        EXPECT_FALSE(blur);
        targets.push_back({x, y});
    });
    chooseTool(QStringLiteral("Коррекция"));
    page->sendViewMouse(mouse(ViewMouse::Press, {100, 100}));
    page->sendViewMouse(mouse(ViewMouse::Move, {101, 100}));
    // (101, 250) is below the view, so it adds no point and the stroke keeps two.
    page->sendViewMouse(mouse(ViewMouse::Move, {101, 250})); // off the view
    ASSERT_EQ(tools().stroke().count(), 2);
    // View (100, 100) maps to raster (497, 497). The second point, (101, 100), maps to (502, 497),
    // five raster pixels on for one view pixel.
    EXPECT_EQ(tools().stroke().at(0), QPoint(497, 497));
    // The stroke shows in red on the view; the raster is untouched.
    EXPECT_EQ(child<ImageView>("Image5")->image().pixel(100, 100), qRgb(255, 0, 0));
    page->sendViewMouse(mouse(ViewMouse::Release, {101, 100}));
    // On release all ten lines are aimed, each at one of the stroke's two points.
    ASSERT_EQ(targets.size(), 10u);
    for (QPoint p : targets)
        EXPECT_TRUE(p == QPoint(497, 497) || p == QPoint(502, 497)) << p.x() << "," << p.y();
    EXPECT_EQ(host.status, QStringLiteral("Неточность: 100%"));
    ASSERT_EQ(int(edits.size()), 1);
    EXPECT_EQ(edits.back(), QStringLiteral("коррекция"));
    // The release also empties the stroke, ready for the next one.
    EXPECT_EQ(tools().stroke().count(), 0);
}

TEST_F(ClickToolsFixture, ZoomedStrokeMapsThroughTheScrollBars)
{
    create(1000);
    // SpeedButton17 zooms to an unscaled view that scrolls with the two bars.
    child<QToolButton>("SpeedButton17")->click();
    child<QScrollBar>("ScrollBar1")->setValue(400);
    child<QScrollBar>("ScrollBar2")->setValue(300);
    chooseTool(QStringLiteral("Коррекция"));
    tools().setCorrection([](int, int, bool) {});
    auto *view = child<ImageView>("Image5");
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    ASSERT_EQ(tools().stroke().count(), 1);
    // Unscaled, so the view point is just shifted by the bar values: (100 + 400, 100 + 300) =
    // (500, 400).
    EXPECT_EQ(tools().stroke().at(0), QPoint(500, 400));
}

TEST_F(ClickToolsFixture, StrokeWithAModifierOrAnotherButtonRecordsNothing)
{
    create(250);
    int lines = 0;
    tools().setCorrection([&](int, int, bool) { ++lines; });
    chooseTool(QStringLiteral("Коррекция"));
    // A held Shift keeps the press and the move from starting a stroke.
    page->sendViewMouse(mouse(ViewMouse::Press, {50, 50}, Qt::ShiftModifier));
    page->sendViewMouse(mouse(ViewMouse::Move, {51, 50}, Qt::ShiftModifier));
    EXPECT_EQ(tools().stroke().count(), 0);
    page->sendViewMouse(mouse(ViewMouse::Release, {51, 50}));
    ViewMouse right = mouse(ViewMouse::Press, {60, 60});
    // A right press records nothing either, because the fixture's helper only builds left-button
    // presses.
    right.button = Qt::RightButton;
    right.buttons = Qt::RightButton;
    page->sendViewMouse(right);
    EXPECT_EQ(tools().stroke().count(), 0);
    page->sendViewMouse(mouse(ViewMouse::Release, {60, 60}));
    // No point to aim at: nothing drawn and no empty undo step.
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(int(edits.size()), 0);
}

TEST_F(ClickToolsFixture, CorrectionByClickAimsTheEditingToolsLines)
{
    // Uses the page's own correction, not a stub, so the stroke must really change the raster.
    create(250);
    chooseTool(QStringLiteral("Коррекция"));
    const QImage before = page->raster().image();
    page->sendViewMouse(mouse(ViewMouse::Press, {20, 100}));
    page->sendViewMouse(mouse(ViewMouse::Move, {100, 100}));
    page->sendViewMouse(mouse(ViewMouse::Release, {180, 100}));
    // The status must not say correction is unavailable.
    EXPECT_NE(host.status, QStringLiteral("Коррекция пока недоступна"));
    EXPECT_NE(page->raster().image(), before);
    EXPECT_EQ(int(edits.size()), 1);
}

} // namespace
