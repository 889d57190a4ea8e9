/*
 * Tests the frame panel, which edits the seal frame: two line widths, the gap, and a frame built
 * either from lines or from repeated pictures with a thickness and a count. Typed fields are
 * parsed, clamped and stored in the host's document. A bad or refused value brings back the stored
 * text, and arrow steppers step by a tenth without going below zero. The pictures check box
 * switches which of two sub-panels is shown, and side options follow the outline kind only when
 * updateSideOptions is called.
 */
#include "document/numbertext.h"
#include "gui/shape/framepanel.h"
#include "panelfixture.h"
#include "widgets/colourswatch.h"
#include "widgets/imageview.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct FramePanelFixture : test::PanelFixture<FramePanel> {};

TEST_F(FramePanelFixture, StartsWithTheDefaultFrame)
{
    EXPECT_EQ(panel->title(), QStringLiteral("Параметры рамки"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("0.4"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("0.2"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("0.4"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(edit("Edit5")->text(), QStringLiteral("40"));
    EXPECT_EQ(child<UpDown>("UpDown5")->position(), 40);
    EXPECT_TRUE(child<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_TRUE(shown("Panel2"));
    EXPECT_FALSE(shown("Panel1"));
    EXPECT_EQ(child<ColourSwatch>("Panel3")->captionColour(), 0xFFFFFFu);
    // The preview image starts at 81 × 31 pixels.
    EXPECT_EQ(child<ImageView>("Image2")->image().size(), QSize(81, 31));
}

TEST_F(FramePanelFixture, FieldsStoreClampedValues)
{
    struct Case {
        const char *field;
        const char *text;
        // The getter reads straight from the host's document, since frame values are not per line.
        std::function<double()> stored;
        double expected;
    };
    // Widths, gap and thickness are clamped at 0 and the count at 1. The count accepts up to 1000
    // as typed.
    const Case cases[] = {
        {"Edit1", "-1", [this] { return host.doc.frameLine1Mm; }, 0.0},
        {"Edit1", "0.8", [this] { return host.doc.frameLine1Mm; }, 0.8},
        {"Edit2", "-0.1", [this] { return host.doc.frameLine2Mm; }, 0.0},
        {"Edit3", "1.1", [this] { return host.doc.frameGapMm; }, 1.1},
        {"Edit4", "-3", [this] { return host.doc.pictureFrameThicknessMm; }, 0.0},
        {"Edit5", "0", [this] { return host.doc.pictureFrameCount; }, 1},
        {"Edit5", "1000", [this] { return host.doc.pictureFrameCount; }, 1000},
    };
    for (const Case &k : cases) {
        host.changeReports = 0;
        const QString typed = QString::fromLatin1(k.text);
        edit(k.field)->setText(typed);
        EXPECT_EQ(k.stored(), k.expected) << k.field << " = " << k.text;
        // Set from outside the field, the text shows the stored value at once; each text the
        // field held reported the change once.
        EXPECT_EQ(parseNumber(edit(k.field)->text()), k.expected) << k.field;
        // One report when the text stays as typed; two when clamping rewrites it, as with "-1"
        // shown back as "0".
        EXPECT_EQ(host.changeReports, edit(k.field)->text() == typed ? 1 : 2) << k.field;
    }
    // Above the stepper's 1000 a design file is refused, and so is the text.
    edit("Edit5")->setText(QStringLiteral("2000"));
    EXPECT_EQ(host.doc.pictureFrameCount, 1000);
    EXPECT_EQ(edit("Edit5")->text(), QStringLiteral("1000")) << "the stored value comes back";
    // Non-numeric text is rejected without a message box, and the gap keeps its stored 1.1.
    edit("Edit3")->setText(QStringLiteral("x"));
    EXPECT_TRUE(catcher.errors.empty()) << "no message box";
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("1.1")) << "the stored value comes back";
    EXPECT_DOUBLE_EQ(host.doc.frameGapMm, 1.1);
}

TEST_F(FramePanelFixture, LineArrowsNeverGoBelowZero)
{
    edit("Edit1")->setText(QStringLiteral("0.05"));
    // 0.05 minus the 0.1 step stops at 0 instead of going negative.
    child<UpDown>("UpDown1")->step(-1);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("0"));
    child<UpDown>("UpDown4")->step(+1);
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("1.6"));
    EXPECT_DOUBLE_EQ(host.doc.pictureFrameThicknessMm, 1.6);
    child<UpDown>("UpDown5")->step(+1);
    EXPECT_EQ(host.doc.pictureFrameCount, 41);
}

TEST_F(FramePanelFixture, PictureFrameSwitchesThePanels)
{
    auto *pictures = child<QCheckBox>("CheckBox1");
    // Pictures on shows Panel1 and hides Panel2, reporting once. Turning them off swaps the panels
    // back.
    pictures->click();
    EXPECT_TRUE(host.doc.frameFromPictures());
    EXPECT_TRUE(shown("Panel1"));
    EXPECT_FALSE(shown("Panel2"));
    EXPECT_EQ(host.changeReports, 1);
    pictures->click();
    EXPECT_FALSE(shown("Panel1"));
    EXPECT_TRUE(shown("Panel2"));
}

TEST_F(FramePanelFixture, SideOptionsFollowTheOutlineKind)
{
    // Only circles and ellipses hide the side check boxes; every kind with sides shows them.
    for (auto [kind, sides] : {std::pair{ShapeKind::Circle, false},
                               {ShapeKind::Ellipse, false},
                               {ShapeKind::Rectangle, true},
                               {ShapeKind::Polyline, true},
                               {ShapeKind::RegularPolygon, true}}) {
        host.doc.shapeKind = kind;
        panel->updateSideOptions();
        EXPECT_EQ(shown("CheckBox2"), sides) << int(kind);
        EXPECT_EQ(shown("CheckBox7"), sides) << int(kind);
    }
}

TEST_F(FramePanelFixture, FrameColourRepaintsTheSwatchAndReports)
{
    setColourChooser([](uint32_t) { return std::optional<uint32_t>(0x00FF8000u); });
    auto *swatch = child<ColourSwatch>("Panel3");
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(host.doc.frameColor, 0x00FF8000u);
    // The caption is the 24-bit complement of the chosen colour: 0xFFFFFF − 0xFF8000 = 0x007FFF.
    EXPECT_EQ(swatch->captionColour(), 0x00007FFFu);
    EXPECT_EQ(host.changeReports, 1);
}

} // namespace
