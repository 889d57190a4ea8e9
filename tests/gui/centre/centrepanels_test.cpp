/*
 * GUI tests for the centre text panel, the centre picture panel and the sub-picture group, each
 * built on a SealDocument. The tests find child widgets by object name, drive them with text,
 * steps and clicks, and check the document fields, the doc.controls mirrors and the changed
 * signals. They also check the limits those fields enforce. Errors are collected in MessageCatcher
 * instead of message boxes, and file dialogs are answered through DialogAnswers.pictureFile, with
 * an empty name acting as a cancel.
 */
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "gui/centre/centrepicturepanel.h"
#include "gui/centre/centretextpanel.h"
#include "gui/shape/subpicturegroup.h"
#include "textguifixture.h"
#include "widgets/colourswatch.h"
#include "widgets/fontcontrols.h"
#include "widgets/imageview.h"
#include "widgets/labelededit.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace velunor;

namespace {

// Looks a widget up by object name. A missing widget records a non-fatal failure naming it, and
// the lookup result is still returned.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Members are built in declaration order: the panel is constructed from doc, so doc must come
// first, and the catcher exists before either of them.
struct CentreTextPanelTest : ::testing::Test {
    test::MessageCatcher catcher;
    SealDocument doc;
    CentreTextPanel panel{doc};
};

TEST_F(CentreTextPanelTest, FieldsStoreTheirValuesWithTheirRules)
{
    QSignalSpy changes(&panel, &CentreTextPanel::changed);
    auto *charSpacing = child<QLineEdit>(&panel, "LabeledEdit16");
    auto *lineSpacing = child<QLineEdit>(&panel, "LabeledEdit17");
    auto *width = child<QLineEdit>(&panel, "LabeledEdit9");

    // A negative line spacing is stored as 0 and written back into the field. The character
    // spacing keeps its starting 0.1.
    lineSpacing->setText(QStringLiteral("-1"));
    EXPECT_EQ(doc.centreLineSpacingMm, 0.0);
    EXPECT_EQ(lineSpacing->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(doc.centreCharSpacingMm, 0.1) << "the other interval stays";

    // A width below 1 percent is stored as 1, and the controls mirror for field 9 holds the same
    // text.
    width->setText(QStringLiteral("-5"));
    EXPECT_EQ(doc.centreCharWidthPercent, 1);
    // Set from outside the field, it shows the stored value at once (typing waits for leaving).
    EXPECT_EQ(width->text(), QStringLiteral("1"));
    EXPECT_EQ(doc.controls.labeledEdit(9), QStringLiteral("1"));

    // One step up adds 0.1 mm, taking 0.1 to 0.2, and the field shows it formatted by
    // formatNumber.
    child<UpDown>(&panel, "UpDown33")->step(+1);
    EXPECT_DOUBLE_EQ(doc.centreCharSpacingMm, 0.2);
    EXPECT_EQ(charSpacing->text(), formatNumber(0.2));

    // A zero millimetres-per-point is raised to 0.1, and the linked size field is refreshed from
    // it.
    panel.fontControls()->mmPerPointField()->setText(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(doc.centreMmPerPoint, 0.1);
    EXPECT_EQ(panel.fontControls()->sizeMmField()->text(), formatNumber(1.5));
    // Each edit above emits changed at least once.
    EXPECT_GE(changes.count(), 4);

    // Text that is not a number is rejected without an error. The stored width stays 1 and the
    // field shows it again.
    width->setText(QStringLiteral("abc"));
    EXPECT_EQ(doc.centreCharWidthPercent, 1);
    EXPECT_TRUE(catcher.errors.empty()) << "no message box";
    EXPECT_EQ(parseInteger(width->text()), 1) << "the stored value comes back";
}

TEST_F(CentreTextPanelTest, CentreFontControlsActOnTheCentreEditorWithTheirOwnNames)
{
    // Selecting only the second character shows that the italic button acts on the selection
    // alone. speedButtonDown[12] records the button state.
    doc.centreText.setPlainText(QStringLiteral("ab"));
    test::select(panel.editorc(), 1);
    QTest::mouseClick(child<QToolButton>(&panel, "SpeedButton12"), Qt::LeftButton);
    EXPECT_TRUE(doc.centreText.lineChars(0).at(1).italic);
    EXPECT_FALSE(doc.centreText.lineChars(0).at(0).italic);
    EXPECT_TRUE(doc.controls.speedButtonDown[12]);
    // The Fontsizec field sets the point size of the selection. Edit16 follows with 5, the text is
    // mirrored in controls.fontsizec, and the syncing flag is clear once the update ends.
    child<QLineEdit>(&panel, "Fontsizec")->setText(QStringLiteral("10"));
    EXPECT_EQ(doc.centreText.lineChars(0).at(1).pointSize, 10);
    EXPECT_EQ(child<QLineEdit>(&panel, "Edit16")->text(), formatNumber(5));
    EXPECT_EQ(doc.controls.fontsizec, QStringLiteral("10"));
    EXPECT_FALSE(doc.fontControlsSyncing);
}

// The panel is created in SetUp, after the catcher and dialog answers exist. It is shown and
// exposed so that the isVisible checks below mean something.
struct CentrePicturePanelTest : ::testing::Test {
    test::MessageCatcher catcher;
    test::DialogAnswers dialogs;
    QTemporaryDir dir;
    SealDocument doc;
    std::unique_ptr<CentrePicturePanel> panel;
    UpDown *arrows = nullptr;

    void SetUp() override
    {
        panel = std::make_unique<CentrePicturePanel>(doc);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        arrows = panel->slotArrows();
    }

    LabeledEdit *edit(const char *name) { return child<LabeledEdit>(panel.get(), name); }
};

TEST_F(CentrePicturePanelTest, SlotSwitchCarriesEachSlotsValues)
{
    // The arrows count down as slots go up: position 5 is slot 1, one step down is slot 2, and two
    // steps down are slot 3.
    EXPECT_EQ(arrows->position(), 5);
    EXPECT_EQ(panel->enabledBox()->text(), QStringLiteral("Рисунок 1 в центре"));

    arrows->step(-1);
    EXPECT_EQ(doc.currentPictureSlot, 2);
    EXPECT_EQ(panel->enabledBox()->text(), QStringLiteral("Рисунок 2 в центре"));
    EXPECT_FALSE(panel->enabledBox()->isChecked());
    EXPECT_FALSE(panel->pictureView()->isVisible()) << "a disabled slot hides its controls";
    EXPECT_FALSE(edit("LabeledEdit11")->isVisible());
    EXPECT_TRUE(edit("LabeledEdit13")->isVisible()) << "the outline thickness is not a slot control";

    panel->enabledBox()->setChecked(true);
    EXPECT_TRUE(panel->pictureView()->isVisible());
    edit("LabeledEdit11")->setText(QStringLiteral("50"));
    edit("LabeledEdit15")->setText(formatNumber(1.5));
    child<UpDown>(panel.get(), "UpDown30")->step(-1);
    QTest::mouseClick(child<QCheckBox>(panel.get(), "CheckBox13"), Qt::LeftButton);
    // The lambda stands in for the colour dialog and always answers pure blue. It is cleared
    // straight after so nothing later picks it up.
    setColourChooser([](uint32_t) { return std::optional<uint32_t>(0x0000FF); });
    QTest::mouseClick(child<ColourSwatch>(panel.get(), "Panel5"), Qt::LeftButton);
    setColourChooser({});

    // Slot 2 is stored at index 1 of the per-slot arrays.
    EXPECT_EQ(doc.pictureEnabled[1], 1);
    EXPECT_EQ(doc.pictureWidthPercent[1], 50);
    EXPECT_DOUBLE_EQ(doc.pictureOffsetXMm[1], 1.5);
    EXPECT_DOUBLE_EQ(doc.pictureOffsetYMm[1], -0.1) << "incr4 goes below zero";
    EXPECT_EQ(doc.pictureAutoSize[1], 0);
    EXPECT_EQ(doc.pictureColor[1], 0x0000FFu);
    // The caption colour of swatch 5 is kept in the controls mirror separately from the picture
    // colour.
    EXPECT_EQ(doc.controls.panel[5].captionColour, 0xFFFF00u);

    // Slot 1 kept its own values and shows them again.
    arrows->step(+1);
    EXPECT_EQ(doc.currentPictureSlot, 1);
    // Slot 1 still holds its own values: width 90, no offset, black, and auto-size on.
    EXPECT_EQ(doc.pictureWidthPercent[0], 90);
    EXPECT_EQ(doc.pictureOffsetXMm[0], 0.0);
    EXPECT_EQ(doc.pictureColor[0], 0u);
    EXPECT_EQ(edit("LabeledEdit11")->text(), QStringLiteral("90"));
    EXPECT_EQ(edit("LabeledEdit15")->text(), QStringLiteral("0"));
    EXPECT_TRUE(child<QCheckBox>(panel.get(), "CheckBox13")->isChecked());
    EXPECT_EQ(child<ColourSwatch>(panel.get(), "Panel5")->colour(), 0u);

    arrows->step(-1);
    EXPECT_EQ(edit("LabeledEdit11")->text(), QStringLiteral("50"));
    EXPECT_EQ(edit("LabeledEdit14")->text(), formatNumber(-0.1));
    EXPECT_EQ(doc.pictureWidthPercent[1], 50) << "showing a slot stores the same values back";

    arrows->step(+1);
    arrows->step(+1);
    EXPECT_EQ(doc.currentPictureSlot, 1) << "the arrows stop at slot 1";
    EXPECT_TRUE(catcher.errors.empty());
}

// The outline thickness cannot go below zero, and the up arrow then adds 0.1.
TEST_F(CentrePicturePanelTest, OutlineThicknessBelowZeroBecomesZero)
{
    edit("LabeledEdit13")->setText(QStringLiteral("-1"));
    EXPECT_EQ(doc.centreOutlineMm, 0.0);
    EXPECT_EQ(edit("LabeledEdit13")->text(), QStringLiteral("0"));
    child<UpDown>(panel.get(), "UpDown29")->step(+1);
    EXPECT_DOUBLE_EQ(doc.centreOutlineMm, 0.1);
}

TEST_F(CentrePicturePanelTest, OpeningAPictureChangesOnlyTheCurrentSlot)
{
    // A 7 by 5 white picture with a pale grey pixel of 200 at (3, 2) and a pure red pixel at (0,
    // 0).
    QImage file(7, 5, QImage::Format_RGB32);
    file.fill(Qt::white);
    file.setPixel(3, 2, qRgb(200, 200, 200));
    file.setPixel(0, 0, qRgb(255, 0, 0));
    dialogs.pictureFile = dir.filePath(QStringLiteral("pale.bmp"));
    ASSERT_TRUE(file.save(dialogs.pictureFile, "BMP"));
    arrows->step(-1);
    arrows->step(-1);
    ASSERT_EQ(doc.currentPictureSlot, 3);
    // Setting slot 3's colour first shows that loading copies it into pictureLoadColor for that
    // slot.
    doc.pictureColor[2] = 0x123456;
    // All slots start with the same bitmap, so every other slot must still equal slot 1's bitmap
    // after the load.
    const QImage emblem = doc.pictureBitmaps[0];
    QSignalSpy changes(panel.get(), &CentrePicturePanel::changed);

    // "Яркость" 56 gives the threshold 199: pale grey is not ink, pure red is.
    child<QSlider>(panel.get(), "TrackBar1")->setValue(56);
    // The two cases give threshold = 255 - slider value: 56 gives 199 and 55 gives 200. The slider
    // value is also mirrored in trackBar[1].
    EXPECT_EQ(doc.controls.trackBar[1], 56);
    QTest::mouseClick(child<QToolButton>(panel.get(), "SpeedButton16"), Qt::LeftButton);
    const QImage &mask = doc.pictureBitmaps[2];
    ASSERT_EQ(mask.size(), QSize(7, 5));
    // Black marks ink in the mask, white is background, and the mask keeps the picture's 7 by 5
    // size.
    EXPECT_EQ(mask.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(mask.pixelColor(3, 2), QColor(Qt::white));
    EXPECT_EQ(mask.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(doc.pictureLoadColor[2], 0x123456u);
    EXPECT_EQ(panel->pictureView()->image(), mask);
    EXPECT_EQ(changes.count(), 1);
    for (size_t other : {0u, 1u, 3u, 4u})
        EXPECT_EQ(doc.pictureBitmaps[other], emblem) << other;

    // "Яркость" 55 gives the threshold 200: the pale grey becomes ink too.
    child<QSlider>(panel.get(), "TrackBar1")->setValue(55);
    QTest::mouseClick(child<QToolButton>(panel.get(), "SpeedButton16"), Qt::LeftButton);
    // At threshold 200 the grey of exactly 200 counts as ink, so a value equal to the threshold is
    // ink.
    EXPECT_EQ(doc.pictureBitmaps[2].pixelColor(3, 2), QColor(Qt::black));
}

TEST_F(CentrePicturePanelTest, UnreadableOrCancelledPictureLeavesTheSlotAlone)
{
    const QImage before = doc.pictureBitmaps[0];
    QSignalSpy changes(panel.get(), &CentrePicturePanel::changed);

    // An empty answer acts as a cancelled dialog: the dialog opens once and no error is shown.
    dialogs.pictureFile.clear();
    QTest::mouseClick(child<QToolButton>(panel.get(), "SpeedButton16"), Qt::LeftButton);
    EXPECT_EQ(dialogs.pictureDialogs, 1);
    EXPECT_TRUE(catcher.errors.empty());

    // A file named .bmp that holds text gives exactly one error naming the file. Slot 1's bitmap,
    // the view and the changed count stay as they were.
    dialogs.pictureFile = dir.filePath(QStringLiteral("notes.bmp"));
    QFile text(dialogs.pictureFile);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    QTest::mouseClick(child<QToolButton>(panel.get(), "SpeedButton16"), Qt::LeftButton);
    ASSERT_EQ(catcher.errors.size(), 1u);
    EXPECT_TRUE(catcher.errors[0].contains(QStringLiteral("notes.bmp"))) << catcher.errors[0].toStdString();
    EXPECT_EQ(doc.pictureBitmaps[0], before);
    EXPECT_EQ(panel->pictureView()->image(), before);
    EXPECT_EQ(changes.count(), 0);
}

TEST(SubPictureGroupTest, ControlsStoreTheirStateAndOpenKeepsTheFileAsItIs)
{
    test::MessageCatcher catcher;
    test::DialogAnswers dialogs;
    QTemporaryDir dir;
    SealDocument doc;
    SubPictureGroup group(doc);
    QSignalSpy changes(&group, &SubPictureGroup::changed);

    // Clicking the box turns the sub-picture on. The width slider changes only the width, so the
    // height stays at 100.
    QTest::mouseClick(group.useBox(), Qt::LeftButton);
    EXPECT_TRUE(doc.subPictureEnabled());
    child<QSlider>(&group, "TrackBar5")->setValue(150);
    EXPECT_EQ(doc.subPictureWidthPercent(), 150);
    EXPECT_EQ(doc.subPictureHeightPercent(), 100);

    // One step up and one step back down pass through floating arithmetic before landing at zero.
    child<UpDown>(&group, "UpDown42")->step(+1);
    child<UpDown>(&group, "UpDown42")->step(-1);
    EXPECT_EQ(child<QLineEdit>(&group, "Edit19")->text(), QStringLiteral("0")) << "incr writes 0 near zero";
    // UpDown43 moves the vertical offset to -0.1, and the controls mirror for field 20 holds the
    // same text.
    child<UpDown>(&group, "UpDown43")->step(-1);
    EXPECT_DOUBLE_EQ(doc.subPictureOffsetYMm, -0.1);
    EXPECT_EQ(doc.controls.edit(20), formatNumber(-0.1));

    // Unlike the masks, the sub-picture is stored with its colours and size exactly as read from
    // the PNG.
    QImage colour(4, 3, QImage::Format_RGB32);
    colour.fill(qRgb(10, 200, 30));
    dialogs.pictureFile = dir.filePath(QStringLiteral("colour.png"));
    ASSERT_TRUE(colour.save(dialogs.pictureFile, "PNG"));
    QTest::mouseClick(group.openButton(), Qt::LeftButton);
    EXPECT_EQ(doc.subPicture.size(), QSize(4, 3));
    EXPECT_EQ(doc.subPicture.pixelColor(1, 1), QColor(10, 200, 30)) << "no conversion";
    EXPECT_EQ(group.pictureView()->image(), doc.subPicture);
    // The enable click, the slider, three arrow steps and the open each emit changed, which gives
    // at least six.
    EXPECT_GE(changes.count(), 6);
    EXPECT_TRUE(catcher.errors.empty());
}

} // namespace
