/*
 * Drives RingTextPanel, which edits the seal's top and bottom ring text through two editors and
 * one shared FontControls, and checks the results in the SealDocument the panel was built on. The
 * fixture shows the panel before each test. enter() focuses an editor, which makes it the one the
 * style controls act on, and test::select then places its cursor or selection. Tests read
 * catcher.errors to require that no message was shown. They set dialogs.chosenFont to give the
 * font dialog's answer and read dialogs.shownFont for what it opened on. The last tests check
 * FontDialog and changedAttributes on their own.
 */
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "gui/strings/ringtextpanel.h"
#include "textguifixture.h"
#include "widgets/dialogs.h"
#include "widgets/fontcontrols.h"
#include "widgets/fontdialog.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace velunor;

namespace {

struct RingTextPanelTest : ::testing::Test {
    test::MessageCatcher catcher;
    test::DialogAnswers dialogs;
    SealDocument doc;
    std::unique_ptr<RingTextPanel> panel;
    FontControls *font = nullptr;

    void SetUp() override
    {
        panel = std::make_unique<RingTextPanel>(doc);
        panel->show();
        // Waiting until the window is exposed lets focus changes and clicks reach a real on-screen
        // panel.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        font = panel->fontControls();
    }

    // The user clicks into an editor (which makes it the active line editor).
    void enter(SealTextEdit *editor)
    {
        editor->setFocus();
        // Processing events delivers the focus change, so activeLineEditor is up to date before
        // the next step.
        QCoreApplication::processEvents();
    }

    // Reads the style of one character of the first line. Every text in these tests is a single
    // line.
    CharStyle styleAt(const RichText &text, int index) const { return text.lineChars(0).at(index); }
};

TEST_F(RingTextPanelTest, BoldWithNothingSelectedAppliesToTheNextCharacterAndSelectsIt)
{
    doc.topText.setPlainText(QStringLiteral("abc"));
    doc.bottomText.setPlainText(QStringLiteral("xyz"));
    enter(panel->editor1());
    test::select(panel->editor1(), 1);
    QSignalSpy changes(panel.get(), &RingTextPanel::changed);

    // With nothing selected, bold goes to the character after the cursor, "b". That character is
    // then selected as [1, 2), so a second click acts on it alone.
    QTest::mouseClick(font->boldButton(), Qt::LeftButton);

    EXPECT_FALSE(styleAt(doc.topText, 0).bold);
    EXPECT_TRUE(styleAt(doc.topText, 1).bold);
    EXPECT_FALSE(styleAt(doc.topText, 2).bold);
    const QTextCursor c = panel->editor1()->textCursor();
    EXPECT_EQ(c.selectionStart(), 1);
    EXPECT_EQ(c.selectionEnd(), 2);
    EXPECT_TRUE(font->boldButton()->isChecked());
    // The button's state is mirrored in the document as controls.boldButton.
    EXPECT_TRUE(doc.controls.boldButton);
    EXPECT_GE(changes.count(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(styleAt(doc.bottomText, i).bold) << "the other editor is untouched";

    // Pressing it again takes bold away from the selection only.
    QTest::mouseClick(font->boldButton(), Qt::LeftButton);
    EXPECT_FALSE(styleAt(doc.topText, 1).bold);
}

TEST_F(RingTextPanelTest, StyleButtonsActOnTheEditorLastEntered)
{
    doc.topText.setPlainText(QStringLiteral("abc"));
    doc.bottomText.setPlainText(QStringLiteral("xyz"));
    enter(panel->editor2());
    // Entering the second editor sets activeLineEditor to 2, so italic then reaches only
    // bottomText.
    EXPECT_EQ(doc.activeLineEditor, 2);
    test::select(panel->editor2(), 0, 3);
    QTest::mouseClick(font->italicButton(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(styleAt(doc.bottomText, i).italic);
        EXPECT_FALSE(styleAt(doc.topText, i).italic);
    }
    enter(panel->editor1());
    EXPECT_EQ(doc.activeLineEditor, 1);
}

TEST_F(RingTextPanelTest, AtTheEndOfTheTextTheAttributeGoesToWhatIsTypedNext)
{
    doc.topText.setPlainText(QStringLiteral("ab"));
    enter(panel->editor1());
    // The cursor at 2 is past the last character of "ab". Bold has no character to take and goes
    // to the next one typed.
    test::select(panel->editor1(), 2);
    QTest::mouseClick(font->boldButton(), Qt::LeftButton);
    EXPECT_FALSE(styleAt(doc.topText, 1).bold);
    test::type(panel->editor1(), QStringLiteral("c"));
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("abc"));
    EXPECT_TRUE(styleAt(doc.topText, 2).bold);
}

TEST_F(RingTextPanelTest, ControlsFollowTheSelectionWithoutChangingIt)
{
    struct Case {
        int charset;
        const char *shown;
    };
    // Each character gets a different code. Code 99 has no named set and shows as "Other".
    const Case cases[] = {{2, "Symbol"}, {238, "Eruropean"}, {204, "Cyrillic(Russian)"}, {1, "Default"}, {99, "Other"}};

    CharStyle style;
    style.fontName = QStringLiteral("Liberation Serif");
    style.pointSize = 21;
    style.bold = true;
    for (const Case &c : cases) {
        style.charset = c.charset;
        doc.topText.append(QStringLiteral("x"), style);
    }
    const RichText before = doc.topText;
    enter(panel->editor1());
    QSignalSpy changes(panel.get(), &RingTextPanel::changed);

    // Moving the selection one character at a time refills the charset box from that character.
    // Size, face and bold, shared by all five, stay as shown.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        test::select(panel->editor1(), i, i + 1);
        EXPECT_EQ(font->charsetBox()->currentText(), QLatin1String(cases[i].shown)) << cases[i].charset;
    }
    EXPECT_EQ(font->fontSizeField()->text(), QStringLiteral("21"));
    EXPECT_EQ(font->fontNameBox()->currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(font->boldButton()->isChecked());
    // After the controls are filled, fontControlsSyncing is false again. The mirrored values, the
    // fontSize text and upDown[14], follow the shown 21.
    EXPECT_FALSE(doc.fontControlsSyncing);
    EXPECT_EQ(doc.controls.fontSize, QStringLiteral("21"));
    EXPECT_EQ(doc.controls.upDown[14], 21);
    EXPECT_TRUE(doc.topText == before) << "showing the attributes applied none of them";
    // Filling the controls from the selection emits no changed signal and leaves the text equal to
    // the copy taken before.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(RingTextPanelTest, ChoosingACharacterSetAppliesItsCodeAndOtherChangesNothing)
{
    doc.topText.setPlainText(QStringLiteral("ab"));
    enter(panel->editor1());
    test::select(panel->editor1(), 0, 1);
    // Item 17 carries code 238 and applies it to "a" only. "b" keeps code 1, as setPlainText made
    // it.
    font->charsetBox()->setCurrentIndex(17);
    EXPECT_EQ(styleAt(doc.topText, 0).charset, 238);
    EXPECT_EQ(styleAt(doc.topText, 1).charset, 1);

    // Item 19 leaves the code as it was.
    font->charsetBox()->setCurrentIndex(19);
    EXPECT_EQ(styleAt(doc.topText, 0).charset, 238);
}

TEST_F(RingTextPanelTest, FontSizeAndFaceApplyToTheSelection)
{
    doc.topText.setPlainText(QStringLiteral("ab"));
    enter(panel->editor1());
    test::select(panel->editor1(), 0, 1);
    // Setting the field applies 30 points to the selected "a" alone, and "b" keeps 15.
    font->fontSizeField()->setText(QStringLiteral("30"));
    EXPECT_EQ(styleAt(doc.topText, 0).pointSize, 30);
    EXPECT_EQ(styleAt(doc.topText, 1).pointSize, 15);
    // The millimetre field shows 30 × 0.2 = 6, the size times the default mm per point, and
    // controls.edit(12) mirrors it.
    EXPECT_EQ(font->sizeMmField()->text(), formatNumber(6));
    EXPECT_EQ(doc.controls.edit(12), formatNumber(6));

    const int item = font->fontNameBox()->findText(QStringLiteral("Liberation Mono"));
    ASSERT_GE(item, 0) << "the font list holds the installed faces";
    font->fontNameBox()->setCurrentIndex(item);
    // The face is applied on textActivated, and the emit plays the user's pick from the list.
    emit font->fontNameBox()->textActivated(QStringLiteral("Liberation Mono"));
    EXPECT_EQ(styleAt(doc.topText, 0).fontName, QStringLiteral("Liberation Mono"));

    // A name typed that is not in the list is not applied.
    emit font->fontNameBox()->textActivated(QStringLiteral("No Such Face"));
    EXPECT_EQ(styleAt(doc.topText, 0).fontName, QStringLiteral("Liberation Mono"));

    // A size that is not a number shows no message and leaves "a" at 30 points.
    font->fontSizeField()->setText(QStringLiteral("x"));
    EXPECT_TRUE(catcher.errors.empty()) << "no message box";
    EXPECT_EQ(styleAt(doc.topText, 0).pointSize, 30);
}

TEST_F(RingTextPanelTest, FontListIsSortedInstalledFaces)
{
    QStringList items;
    for (int i = 0; i < font->fontNameBox()->count(); ++i)
        items << font->fontNameBox()->itemText(i);
    EXPECT_TRUE(items.contains(QStringLiteral("Liberation Sans")));
    QStringList sorted = items;
    // The expected order is alphabetical, ignoring case.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(items, sorted);
}

TEST_F(RingTextPanelTest, MmPerPointAtOrBelowZeroBecomesOneTenth)
{
    struct Case {
        const char *typed; // '.' stands for the locale's decimal point
        double stored;
        bool rewritten;
    };
    // Zero and below become 0.1, and the field is rewritten to show it. Valid values stay as
    // typed, and "1." is stored as 1.0.
    const Case cases[] = {{"0", 0.1, true}, {"-1", 0.1, true}, {"0.3", 0.3, false}, {"1.", 1.0, false}};
    QLineEdit *field = font->mmPerPointField();
    for (const Case &c : cases) {
        const QString typed = QString::fromLatin1(c.typed).replace(QLatin1Char('.'), QLocale().decimalPoint());
        field->setText(typed);
        EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, c.stored) << c.typed;
        EXPECT_EQ(field->text(), c.rewritten ? formatNumber(c.stored) : typed) << c.typed;
        // The millimetre field shows 15 points times the stored value: 15 × 0.1 = 1.5 for the
        // first two cases.
        EXPECT_EQ(font->sizeMmField()->text(), formatNumber(15 * c.stored)) << c.typed;
    }
    EXPECT_TRUE(catcher.errors.empty());

    // An empty field and text that is no number both keep 1.0 without a message.
    field->setText(QString());
    EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, 1.0) << "an empty field is ignored";
    EXPECT_TRUE(catcher.errors.empty());
    field->setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, 1.0);
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_EQ(field->text(), QStringLiteral("1.")) << "the last valid text comes back";
}

TEST_F(RingTextPanelTest, MmPerPointArrowsStepByOneTenth)
{
    QSignalSpy changes(panel.get(), &RingTextPanel::changed);
    // One step up from the default 0.2 gives 0.3, which is also kept in stepperValue, and the size
    // shows 15 × 0.3 = 4.5 mm.
    font->mmArrows()->step(+1);
    EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, 0.3);
    EXPECT_DOUBLE_EQ(doc.stepperValue, 0.3);
    EXPECT_EQ(font->sizeMmField()->text(), formatNumber(4.5));
    EXPECT_GE(changes.count(), 1);
    font->mmArrows()->step(-1);
    EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, 0.2);

    // A text that is not a number, set while the user is elsewhere, gives way to the stored
    // value at once, and the arrows step from that.
    font->mmPerPointField()->setText(QStringLiteral("x"));
    // The "x" gives way to the stored 0.2 before the step, so one step up gives 0.3 again.
    font->mmArrows()->step(+1);
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, 0.3);
}

TEST_F(RingTextPanelTest, ClearEmptiesOnlyItsOwnEditor)
{
    doc.topText.setPlainText(QStringLiteral("верх"));
    doc.bottomText.setPlainText(QStringLiteral("низ"));
    QSignalSpy changes(panel.get(), &RingTextPanel::changed);
    // Each clear button empties only its own text and emits changed.
    QTest::mouseClick(panel->clearTopButton(), Qt::LeftButton);
    EXPECT_TRUE(doc.topText.plainText().isEmpty());
    EXPECT_EQ(doc.bottomText.plainText(), QStringLiteral("низ"));
    EXPECT_GE(changes.count(), 1);
    QTest::mouseClick(panel->clearBottomButton(), Qt::LeftButton);
    EXPECT_TRUE(doc.bottomText.plainText().isEmpty());
}

TEST_F(RingTextPanelTest, FontDialogSetsTheSelectionAndTheControls)
{
    doc.topText.setPlainText(QStringLiteral("ab"));
    enter(panel->editor1());
    // The cursor is collapsed at 0, so the dialog acts on "a".
    test::select(panel->editor1(), 0);
    CharStyle chosen;
    chosen.fontName = QStringLiteral("Liberation Serif");
    chosen.pointSize = 24;
    chosen.bold = true;
    chosen.underline = true;
    chosen.charset = 204;
    dialogs.chosenFont = chosen;

    QTest::mouseClick(font->fontDialogButton(), Qt::LeftButton);

    ASSERT_TRUE(dialogs.shownFont.has_value());
    // The dialog opens on the current 15 points of "a". Its answer is applied whole to "a", and
    // "b" keeps the default style.
    EXPECT_EQ(dialogs.shownFont->pointSize, 15);
    EXPECT_EQ(styleAt(doc.topText, 0), chosen);
    EXPECT_EQ(styleAt(doc.topText, 1), CharStyle());
    EXPECT_EQ(font->fontNameBox()->currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font->fontSizeField()->text(), QStringLiteral("24"));
    // 24 points at 0.2 mm per point show as 4.8 mm.
    EXPECT_EQ(font->sizeMmField()->text(), formatNumber(24 * 0.2));
    EXPECT_EQ(font->charsetBox()->currentText(), QStringLiteral("Cyrillic(Russian)"));
    EXPECT_TRUE(font->boldButton()->isChecked());
    EXPECT_FALSE(font->italicButton()->isChecked());

    // Cancelling changes nothing.
    dialogs.chosenFont.reset();
    const RichText before = doc.topText;
    test::select(panel->editor1(), 1, 2);
    // With no chosen font the dialog counts as cancelled, and the selected "b" keeps its style.
    QTest::mouseClick(font->fontDialogButton(), Qt::LeftButton);
    EXPECT_TRUE(doc.topText == before);
}

TEST_F(RingTextPanelTest, EditorsFollowARichTextReplacedByALoadedDesign)
{
    RichText loaded;
    loaded.setPlainText(QStringLiteral("загружено"));
    // Assigning a new RichText to topText is followed by the editor, and typing still writes into
    // the document's text.
    doc.topText = loaded;
    EXPECT_EQ(panel->editor1()->toPlainText(), QStringLiteral("загружено"));
    test::type(panel->editor1(), QStringLiteral("!"));
    EXPECT_TRUE(doc.topText.plainText().contains(QLatin1Char('!')));

    // The whole design replaced, as "Создать новую печать" does.
    doc = SealDocument();
    // After the whole design is replaced, showDocument binds the editor to the new topText's
    // QTextDocument.
    panel->showDocument();
    EXPECT_TRUE(panel->editor1()->toPlainText().isEmpty());
    EXPECT_EQ(panel->editor1()->document(), &doc.topText.document());
}

TEST(RingTextPanelLifetime, DesignMayGoBeforeThePanel)
{
    auto doc = std::make_unique<SealDocument>();
    auto panel = std::make_unique<RingTextPanel>(*doc);
    doc->topText.setPlainText(QStringLiteral("текст"));
    // The QPointer turns null when the design's QTextDocument is destroyed, which shows the editor
    // did not keep it alive.
    const QPointer<QTextDocument> shared = &doc->topText.document();
    ASSERT_EQ(panel->editor1()->document(), shared.data());
    doc.reset();
    // The editor let go of the design's text as it went and shows an empty stand-in of its own
    // (the sanitizer run catches any later touch of the freed text).
    EXPECT_TRUE(shared.isNull());
    ASSERT_NE(panel->editor1()->document(), nullptr);
    EXPECT_TRUE(panel->editor1()->toPlainText().isEmpty());
    // The panel is destroyed last, after its design is already gone.
    panel.reset();
}

} // namespace

namespace {

TEST_F(RingTextPanelTest, FontDialogOnAMixedSelectionAppliesOnlyTheChangedColour)
{
    doc.topText.setPlainText(QStringLiteral("abc"));
    enter(panel->editor1());
    test::select(panel->editor1(), 0, 1);
    // With bold on "a" only, selecting all three characters gives a mixed selection.
    QTest::mouseClick(font->boldButton(), Qt::LeftButton); // "a" bold, "bc" plain
    test::select(panel->editor1(), 0, 3);
    // The dialog opens on the selection's first character; the user changes only the colour.
    dialogs.chosenFont.reset();
    // This chooser records what the dialog opened on and returns it with only the colour changed.
    setFontChooser([this](const CharStyle &initial) -> std::optional<CharStyle> {
        dialogs.shownFont = initial;
        CharStyle chosen = initial;
        chosen.color = 0x0000FF; // red
        chosen.autoColor = false;
        return chosen;
    });

    // Only attributes that differ from the opening style are applied. Colour reaches all three
    // characters, while bold stays on "a" and the face stays the default.
    QTest::mouseClick(font->fontDialogButton(), Qt::LeftButton);

    ASSERT_TRUE(dialogs.shownFont.has_value());
    EXPECT_TRUE(dialogs.shownFont->bold);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(styleAt(doc.topText, i).glyphColor(), 0x0000FFu) << i;
        EXPECT_EQ(styleAt(doc.topText, i).bold, i == 0) << "bold stays where it was: " << i;
        EXPECT_EQ(styleAt(doc.topText, i).fontName, CharStyle().fontName) << i;
    }
}

TEST_F(RingTextPanelTest, ColourButtonBesideBoldAndItalicColoursTheSelection)
{
    doc.topText.setPlainText(QStringLiteral("abc"));
    enter(panel->editor1());
    test::select(panel->editor1(), 1, 3);
    // setColourChooser returns the chooser it replaces, and that one is put back right after the
    // click.
    const ColourChooser previous = setColourChooser([](uint32_t) { return std::optional<uint32_t>(0x00FF00); });
    QTest::mouseClick(font->colourButton(), Qt::LeftButton);
    setColourChooser(previous);
    // "a" lies outside the selection, so it keeps automatic colour.
    EXPECT_TRUE(styleAt(doc.topText, 0).autoColor);
    EXPECT_EQ(styleAt(doc.topText, 1).glyphColor(), 0x00FF00u);
    EXPECT_EQ(styleAt(doc.topText, 2).glyphColor(), 0x00FF00u);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST(FontDialogWindow, OpensOnTheGivenFormattingAndReturnsWhatTheControlsSay)
{
    CharStyle initial;
    initial.fontName = QStringLiteral("Liberation Serif");
    initial.pointSize = 12.5;
    initial.italic = true;
    initial.charset = 204;
    FontDialog dialog(initial);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Шрифт"));
    EXPECT_EQ(dialog.findChild<QComboBox *>(QStringLiteral("FontFace"))->currentText(), initial.fontName);
    // With no control touched, style() gives back the initial style, the 12.5 points included.
    EXPECT_EQ(dialog.style(), initial) << "untouched controls change nothing, not even the half point";

    const QImage plain = dialog.sample();
    // After 0x0000FF is picked, the test expects pure Qt::red pixels in the sample.
    const ColourChooser previous = setColourChooser([](uint32_t) { return std::optional<uint32_t>(0x0000FF); });
    dialog.findChild<QPushButton *>(QStringLiteral("FontColourButton"))->click();
    setColourChooser(previous);
    dialog.findChild<QCheckBox *>(QStringLiteral("FontBold"))->setChecked(true);
    const CharStyle chosen = dialog.style();
    EXPECT_TRUE(chosen.bold);
    EXPECT_FALSE(chosen.autoColor);
    EXPECT_EQ(chosen.color, 0x0000FFu);
    EXPECT_EQ(chosen.pointSize, 12.5);
    EXPECT_NE(dialog.sample(), plain) << "the sample follows the controls";
    bool redInk = false;
    const QImage sample = dialog.sample();
    for (int y = 0; y < sample.height() && !redInk; ++y)
        for (int x = 0; x < sample.width() && !redInk; ++x)
            redInk = sample.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(redInk) << "the sample is drawn in the chosen colour";

    // changedAttributes holds only the properties that differ, here weight and foreground brush,
    // and not italic, size or families.
    const QTextCharFormat changes = changedAttributes(initial, chosen);
    EXPECT_TRUE(changes.hasProperty(QTextFormat::FontWeight));
    EXPECT_TRUE(changes.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(changes.hasProperty(QTextFormat::FontItalic));
    EXPECT_FALSE(changes.hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(changes.hasProperty(QTextFormat::FontFamilies));
}

} // namespace
