/*
 * Tests the ring-line panel, which edits the parameters of one ring line at a time plus a few
 * design-wide settings. A line selector picks the current line. Numeric fields parse and clamp
 * typed text and store it in that line; failed parses and emptied fields fall back to the stored
 * value, and arrow steppers move the stored value by a tenth under their own limits. Each change
 * is counted in host.changeReports and mirrored into the document's control state, which
 * showDocument restores. The fixture helpers look children up by object name, so the tests depend
 * on those names staying as they are.
 */
#include "document/numbertext.h"
#include "gui/ringlines/ringlinepanel.h"
#include "panelfixture.h"
#include "render/starkinds.h"
#include "text/sealfonts.h"
#include "widgets/colourswatch.h"
#include "widgets/labelededit.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct RingLinePanelFixture : test::PanelFixture<RingLinePanel> {
    // Steps the named arrow stepper one notch up or down, as a click on its arrow would.
    void arrow(const char *name, int direction) const { child<UpDown>(name)->step(direction); }
    // Reads ring line n from the host's document; the lines are numbered from 1.
    const RingLineParams &line(int n) const { return host.doc.ringLine(n); }
};

TEST_F(RingLinePanelFixture, StartsWithRingLineOne)
{
    EXPECT_EQ(child<QGroupBox>("GroupBox3")->title(), QStringLiteral("Строка 1"));
    EXPECT_EQ(edit("LabeledEdit1")->text(), QStringLiteral("0.2"));
    EXPECT_EQ(edit("LabeledEdit2")->text(), QStringLiteral("0.1"));
    EXPECT_EQ(edit("LabeledEdit7")->text(), QStringLiteral("40"));
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Снизу"));
    EXPECT_EQ(child<UpDown>("UpDown21")->position(), 50);
    EXPECT_EQ(child<ColourSwatch>("Panel4")->captionColour(), 0xFFFFFFu);
}

struct TypedCase {
    const char *field;
    const char *text;
    std::function<double(const RingLineParams &)> stored;
    double expected;
};

TEST_F(RingLinePanelFixture, TypedValuesAreClampedAsTheFieldRequires)
{
    // Thickness, picture count and the character width and height percents have lower limits (0
    // and 1). The indents and the offset take any typed value, even one outside the arrows' range.
    const TypedCase cases[] = {
        {"LabeledEdit5", "-0.3", [](auto &r) { return r.underlineThicknessMm; }, 0.0},
        {"LabeledEdit5", "1.25", [](auto &r) { return r.underlineThicknessMm; }, 1.25},
        {"LabeledEdit1", "-2.5", [](auto &r) { return r.topIndentMm; }, -2.5}, // any value
        {"LabeledEdit2", "-1", [](auto &r) { return r.bottomIndentMm; }, -1.0},
        {"LabeledEdit7", "0", [](auto &r) { return r.underlinePictureCount; }, 1},
        {"LabeledEdit4", "-5", [](auto &r) { return r.charWidthPercent; }, 1},
        {"LabeledEdit6", "0", [](auto &r) { return r.charHeightPercent; }, 1},
        {"LabeledEdit3", "250", [](auto &r) { return r.offsetPercent; },
         250}, // the arrows' range does not limit typing
        {"LabeledEdit3", "-7", [](auto &r) { return r.offsetPercent; }, -7},
    };
    for (const TypedCase &k : cases) {
        host.changeReports = 0;
        const QString typed = QString::fromLatin1(k.text);
        // Setting the text from code runs the same parse and store as typing.
        edit(k.field)->setText(typed);
        EXPECT_EQ(k.stored(line(1)), k.expected) << k.field << " = " << k.text;
        // Set from outside the field, the text shows the stored value at once; each text the
        // field held reported the change once.
        EXPECT_EQ(parseNumber(edit(k.field)->text()), k.expected) << k.field;
        // When clamping rewrites the text, the field reports once for the typed text and once for
        // the rewritten one. For example "-0.3" becomes "0" and gives 2 reports, while "1.25"
        // stays as typed and gives 1.
        EXPECT_EQ(host.changeReports, edit(k.field)->text() == typed ? 1 : 2) << k.field;
    }
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(RingLinePanelFixture, TextThatIsNotANumberChangesNothingAndGivesWayToTheStoredValue)
{
    // The list covers an indent, a thickness, a count, a percent and the design-wide spacing
    // field, so every kind of parser is fed the same malformed text.
    for (const char *field : {"LabeledEdit1", "LabeledEdit5", "LabeledEdit7", "LabeledEdit3", "Edit10"}) {
        const RingLineParams before = line(1);
        const double spacing = host.doc.ringCharSpacingMm;
        const QString shown = edit(field)->text();
        // "1,5x" fails to parse in the C locale, so no ring-line value or spacing changes, no
        // error message appears, and the field shows the previous text again.
        edit(field)->setText(QStringLiteral("1,5x"));
        EXPECT_TRUE(catcher.errors.empty()) << field;
        EXPECT_EQ(line(1), before) << field;
        EXPECT_EQ(host.doc.ringCharSpacingMm, spacing) << field;
        EXPECT_EQ(edit(field)->text(), shown) << field;
    }
    // An emptied field gets its value back; its arrows step from that value.
    edit("LabeledEdit1")->setText(QStringLiteral("0.5"));
    // An emptied field is refilled from the stored value, 0.5. The arrow then steps from there to
    // 0.6, not from zero.
    edit("LabeledEdit1")->setText(QString());
    EXPECT_EQ(edit("LabeledEdit1")->text(), QStringLiteral("0.5"));
    arrow("UpDown11", +1);
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_DOUBLE_EQ(line(1).topIndentMm, 0.6);
}

TEST_F(RingLinePanelFixture, ArrowsStepByATenthWithTheirStepperRules)
{
    // "-0.3" is stored and shown as 0 (a thickness is never negative); the arrows step from that.
    edit("LabeledEdit5")->setText(QStringLiteral("-0.3"));
    // Thickness is clamped to 0 on entry, so the up arrow gives 0.1. The step is also written to
    // the document's stepperValue.
    arrow("UpDown15", +1);
    EXPECT_EQ(edit("LabeledEdit5")->text(), QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(line(1).underlineThicknessMm, 0.1);
    EXPECT_DOUBLE_EQ(host.doc.stepperValue, 0.1);

    edit("LabeledEdit1")->setText(QStringLiteral("0.05"));
    // Stepping 0.05 down by a tenth would give -0.05, but the arrow stops at 0, even though typing
    // accepts negative indents.
    arrow("UpDown11", -1);
    EXPECT_EQ(edit("LabeledEdit1")->text(), QStringLiteral("0"));
    EXPECT_EQ(line(1).topIndentMm, 0.0);

    // Edit10 is only shown without automatic distribution, but its arrows work regardless.
    edit("Edit10")->setText(QStringLiteral("0.2"));
    // The spacing field is hidden while automatic distribution is on, yet its arrows still store
    // into doc.ringCharSpacingMm.
    arrow("UpDown10", +1);
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("0.3"));
    EXPECT_DOUBLE_EQ(host.doc.ringCharSpacingMm, 0.3);

    // Count arrows write their position into the field, within their range.
    edit("LabeledEdit7")->setText(QStringLiteral("999"));
    // 999 is the top of the count arrows' range, so stepping up leaves it unchanged and stepping
    // down gives 998.
    arrow("UpDown17", +1);
    EXPECT_EQ(edit("LabeledEdit7")->text(), QStringLiteral("999"));
    arrow("UpDown17", -1);
    EXPECT_EQ(line(1).underlinePictureCount, 998);
}

TEST_F(RingLinePanelFixture, LocaleDecimalSeparator)
{
    // The default locale is switched to one that uses a decimal comma, so parsing and the text
    // shown after a step both use ','.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    edit("LabeledEdit2")->setText(QStringLiteral("0,35"));
    EXPECT_DOUBLE_EQ(line(1).bottomIndentMm, 0.35);
    arrow("UpDown12", +1);
    // 0.35 plus the 0.1 step gives 0.45, shown with the locale's comma.
    EXPECT_EQ(edit("LabeledEdit2")->text(), QStringLiteral("0,45"));
    // The other separator is taken too (a numeric pad types '.').
    edit("LabeledEdit2")->setText(QStringLiteral("0.5"));
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_DOUBLE_EQ(line(1).bottomIndentMm, 0.5);
    // The default locale is process-wide, so it is reset here to keep later tests on the C locale.
    QLocale::setDefault(QLocale::c());
}

TEST_F(RingLinePanelFixture, LineSwitchShowsTheChosenLineAndReportsOnlyShownChanges)
{
    UpDown *lines = child<UpDown>("UpDown21");
    auto *title = child<QGroupBox>("GroupBox3");
    host.doc.ringLine(50).topIndentMm = 3.5;
    host.doc.ringLine(50).linePosition = 2;
    host.doc.ringLine(50).starKind = 5;

    lines->setPosition(2);
    lines->step(-1); // bottom position: ring line 50
    EXPECT_EQ(host.doc.currentRingLine, 50);
    EXPECT_EQ(title->title(), QStringLiteral("Строка 50"));
    EXPECT_EQ(edit("LabeledEdit1")->text(), QStringLiteral("3.5"));
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentIndex(), 2);
    // Star kind 5 is shown in the field as the bullet character.
    EXPECT_EQ(edit("LabeledEdit8")->text(), QString(QChar(0x2022)));
    EXPECT_EQ(line(50).starKind, 5);
    EXPECT_GT(host.changeReports, 0) << "the shown indent changed";

    // Lines 2 and 3 hold the same values: switching between them changes no shown value.
    lines->setPosition(50);
    lines->step(-1); // line 2
    host.changeReports = 0;
    lines->step(-1); // line 3
    EXPECT_EQ(title->title(), QStringLiteral("Строка 3"));
    // Reports come only from shown values that actually change, so moving between two identical
    // lines reports nothing.
    EXPECT_EQ(host.changeReports, 0);

    lines->setPosition(49);
    lines->step(+1);
    EXPECT_EQ(title->title(), QStringLiteral("Строка 1"));
    lines->step(+1); // stays at the top
    EXPECT_EQ(host.doc.currentRingLine, 1);
}

TEST_F(RingLinePanelFixture, ReloadingALineKeepsArrowFieldsWithinTheirRange)
{
    edit("LabeledEdit3")->setText(QStringLiteral("250"));
    EXPECT_EQ(line(1).offsetPercent, 250);
    UpDown *lines = child<UpDown>("UpDown21");
    lines->step(-1);
    lines->step(+1);
    EXPECT_EQ(line(1).offsetPercent, 100);
    EXPECT_EQ(edit("LabeledEdit3")->text(), QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(line(1).topIndentMm, 0.2) << "other values survive the round trip";
}

TEST_F(RingLinePanelFixture, StarKindArrowsShowTheGlyphAndReport)
{
    UpDown *kind = child<UpDown>("UpDown20");
    // Star kinds start at 1, so one step gives kind 2. The field shows that kind's Wingdings
    // character in the font that resolveGlyph picks for it.
    kind->step(+1);
    EXPECT_EQ(line(1).starKind, 2);
    const ResolvedGlyph wingdings = resolveGlyph(QStringLiteral("Wingdings"), 1, starKindChar(2));
    EXPECT_EQ(edit("LabeledEdit8")->text(), wingdings.text);
    EXPECT_EQ(edit("LabeledEdit8")->font().family(), wingdings.family);
    EXPECT_EQ(host.changeReports, 1);
    // Thirty steps from kind 2 stop at 17, the top of the star-kind range.
    for (int i = 0; i < 30; ++i)
        kind->step(+1);
    EXPECT_EQ(line(1).starKind, 17);
}

TEST_F(RingLinePanelFixture, VisibilityOfSpacingAndPictureUnderline)
{
    // Automatic distribution starts on, which hides the spacing label, field and arrows. Unticking
    // it shows all three.
    auto *autoDistribution = child<QCheckBox>("CheckBox4");
    EXPECT_TRUE(autoDistribution->isChecked());
    for (const char *name : {"Label15", "Edit10", "UpDown10"})
        EXPECT_FALSE(shown(name)) << name;
    autoDistribution->click();
    EXPECT_FALSE(host.doc.autoDistribution);
    for (const char *name : {"Label15", "Edit10", "UpDown10"})
        EXPECT_TRUE(shown(name)) << name;

    const char *pictureControls[] = {"LabeledEdit7", "LabeledEdit7Label", "Label19",
                                     "UpDown17",     "SpeedButton14",     "Image1"};
    for (const char *name : pictureControls)
        EXPECT_FALSE(shown(name)) << name;
    // The side check boxes appear only while the underline comes from pictures and the outline
    // kind has sides. A circle has none, so it hides them even with pictures on.
    auto *fromPictures = child<QCheckBox>("CheckBox6");
    host.doc.shapeKind = ShapeKind::Circle;
    fromPictures->click();
    EXPECT_TRUE(line(1).underlineFromPictures);
    for (const char *name : pictureControls)
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("CheckBox8")) << "a circle has no sides";
    EXPECT_FALSE(shown("CheckBox9"));

    host.doc.shapeKind = ShapeKind::Rectangle;
    // Changing the outline kind directly in the document does not refresh the panel, so
    // updateUnderlineOptions is called to re-evaluate it.
    panel->updateUnderlineOptions();
    EXPECT_TRUE(shown("CheckBox8"));
    EXPECT_TRUE(shown("CheckBox9"));
    // Turning pictures off hides the picture controls and the side check boxes again, even on a
    // rectangle.
    fromPictures->click();
    EXPECT_FALSE(shown("CheckBox8"));
    EXPECT_FALSE(shown("LabeledEdit7"));
}

TEST_F(RingLinePanelFixture, FlagsAndPositionAreStored)
{
    child<QCheckBox>("CheckBox5")->click();
    child<QCheckBox>("CheckBox3")->click();
    child<QCheckBox>("CheckBox10")->click();
    EXPECT_TRUE(line(1).inverted);
    EXPECT_TRUE(host.doc.minimalIndent);
    EXPECT_TRUE(host.doc.splitBySides);
    auto *position = child<QComboBox>("ComboBox1");
    // Choosing a position is tested through the activated signal, which a user choice emits,
    // rather than by setting the index. Together with the three clicks, that makes exactly four
    // reports.
    position->activated(1);
    EXPECT_EQ(line(1).linePosition, 1);
    EXPECT_EQ(host.changeReports, 4);
}

TEST_F(RingLinePanelFixture, UnderlineColourSwatch)
{
    // Colours are stored with red in the low byte. The preview test further down counts 0xFF0000
    // pixels in RGB order for the same stored value.
    std::optional<uint32_t> answer = 0x0000FFu; // red
    setColourChooser([&answer](uint32_t) { return answer; });
    auto *swatch = child<ColourSwatch>("Panel4");
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(line(1).underlineColor, 0x0000FFu);
    EXPECT_EQ(swatch->colour(), 0x0000FFu);
    // The caption colour is the 24-bit complement of the swatch colour: 0xFFFFFF − 0x0000FF =
    // 0xFFFF00. The black default has caption 0xFFFFFF.
    EXPECT_EQ(swatch->captionColour(), 0xFFFF00u);
    // Both colours are also saved as the panel-4 entry of the control state.
    EXPECT_EQ(host.doc.controls.panel[4], (PanelColours{0x0000FF, 0xFFFF00}));
    EXPECT_EQ(host.changeReports, 1);

    // An empty answer from the chooser means cancelled: nothing is stored and no change is
    // reported.
    answer.reset(); // cancelled
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(line(1).underlineColor, 0x0000FFu);
    EXPECT_EQ(host.changeReports, 1);
}

TEST_F(RingLinePanelFixture, ControlStateFollowsTheWidgets)
{
    edit("LabeledEdit2")->setText(QStringLiteral("0.7"));
    child<QCheckBox>("CheckBox10")->click();
    child<UpDown>("UpDown21")->step(-1);
    const ControlState &c = host.doc.controls;
    EXPECT_EQ(c.labeledEdit(2), QStringLiteral("0.1")) << "line 2 is shown now";
    EXPECT_TRUE(c.checkBox[10]);
    // One step down from 50 leaves the selector at position 49.
    EXPECT_EQ(c.upDown[21], 49);

    // A loaded design puts its control state back.
    host.doc.controls.checkBox[4] = false;
    host.doc.currentRingLine = 1;
    // showDocument rebuilds the panel from the control state and the current line. Restoring
    // unticked automatic distribution therefore also shows the spacing field.
    panel->showDocument();
    EXPECT_FALSE(child<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_TRUE(shown("Edit10"));
    EXPECT_EQ(edit("LabeledEdit2")->text(), QStringLiteral("0.7"));
}

} // namespace

namespace {

TEST_F(RingLinePanelFixture, UnderlinePictureGoesToTheCurrentLineOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.bmp"));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Any dark channel marks a pixel as ink, so this cyan-ish pixel is loaded as black while the
    // white pixels stay white.
    picture.setPixel(1, 1, qRgb(10, 200, 200)); // one dark channel: ink
    ASSERT_TRUE(picture.save(path, "BMP"));
    QString answer = path;
    // The chooser is replaced by one that returns the path in answer, and the previous chooser is
    // kept so it can be put back at the end.
    const FileChooser previous = setFileChooser([&answer](FileDialogKind, const QString &) { return answer; });

    child<UpDown>("UpDown21")->step(-1); // line 2
    host.changeReports = 0;
    child<QToolButton>("SpeedButton14")->click();
    EXPECT_EQ(host.doc.underlineBitmap(2).size(), QSize(8, 4));
    EXPECT_EQ(host.doc.underlineBitmap(2).pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(host.doc.underlineBitmap(2).pixelColor(0, 0), QColor(Qt::white));
    EXPECT_NE(host.doc.underlineBitmap(1).size(), QSize(8, 4));
    EXPECT_EQ(host.changeReports, 1);

    answer = dir.filePath(QStringLiteral("missing.bmp"));
    child<QToolButton>("SpeedButton14")->click();
    EXPECT_EQ(catcher.errors.size(), 1u);
    EXPECT_EQ(host.doc.underlineBitmap(2).size(), QSize(8, 4));
    setFileChooser(previous);
}

} // namespace
