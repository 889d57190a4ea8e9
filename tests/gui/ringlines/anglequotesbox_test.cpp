/*
 * Tests the angle-quotes check box that turns straight double quotes into alternating angle quotes
 * in the two ring-line editors and the centre editor. Each test builds a fresh document, both text
 * panels and the box over their three editors. It then drives the box by typing, by ticking it, or
 * by loading its state, and reads the result back from the document's texts and its control state.
 * Typing needs the ring panel shown and exposed, so key events reach the focused editor.
 */
#include "document/sealdocument.h"
#include "gui/centre/centretextpanel.h"
#include "gui/ringlines/anglequotesbox.h"
#include "gui/strings/ringtextpanel.h"
#include "textguifixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace velunor;

namespace {

struct AngleQuotesBoxTest : ::testing::Test {
    test::MessageCatcher catcher;
    SealDocument doc;
    std::unique_ptr<RingTextPanel> ring;
    std::unique_ptr<CentreTextPanel> centre;
    std::unique_ptr<AngleQuotesBox> box;

    void SetUp() override
    {
        // Both panels edit the same document, so text typed or converted through an editor is read
        // back from doc.topText, doc.bottomText and doc.centreText.
        ring = std::make_unique<RingTextPanel>(doc);
        centre = std::make_unique<CentreTextPanel>(doc);
        box = std::make_unique<AngleQuotesBox>(
            doc, QList<SealTextEdit *>{ring->editor1(), ring->editor2(), centre->editorc()});
        ring->show();
        // Key events are only delivered once the window is actually exposed, so a failed wait
        // stops the test before any typing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ring.get()));
    }
};

TEST_F(AngleQuotesBoxTest, TypedStraightQuotesAlternateWhileTicked)
{
    box->setChecked(true);
    // Ticking is mirrored into the saved control state under index 14, which
    // ShowingALoadedMarkConvertsNothing loads back.
    EXPECT_TRUE(doc.controls.checkBox[14]);
    ring->editor1()->setFocus();
    QSignalSpy changes(ring.get(), &RingTextPanel::changed);

    // Nine characters are typed. The first quote opens and the second closes, so the caret ends at
    // position 9 and at least one change is reported per key.
    test::type(ring->editor1(), QStringLiteral("\"Ромашка\""));
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("«Ромашка»"));
    EXPECT_EQ(ring->editor1()->textCursor().position(), 9) << "the caret stays after the closing quote";
    EXPECT_GE(changes.count(), 9);

    // Quotes alternate by count, not by the text around them: the third quote typed becomes an
    // opening one again.
    test::type(ring->editor1(), QStringLiteral(" \""));
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("«Ромашка» «")) << "a third quote opens a new pair";
}

TEST_F(AngleQuotesBoxTest, UntickedQuotesStayStraight)
{
    ring->editor1()->setFocus();
    test::type(ring->editor1(), QStringLiteral("\"a\""));
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("\"a\""));
}

TEST_F(AngleQuotesBoxTest, TickingConvertsTheQuotesOfAllThreeEditorsKeepingTheirFormat)
{
    CharStyle bold;
    bold.bold = true;
    bold.charset = 204;
    // The opening quote carries its own style (bold, charset 204), so the check on the first
    // character shows that conversion swaps the character but keeps its format.
    doc.topText.append(QStringLiteral("\""), bold);
    doc.topText.append(QStringLiteral("ООО\""), CharStyle());
    doc.bottomText.setPlainText(QStringLiteral("\"низ\""));
    doc.centreText.setPlainText(QStringLiteral("центр \"1\" и \"2\""));
    QSignalSpy ringChanges(ring.get(), &RingTextPanel::changed);
    QSignalSpy centreChanges(centre.get(), &CentreTextPanel::changed);

    // Ticking converts every straight quote already in all three editors, not just newly typed
    // ones.
    box->setChecked(true);

    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("«ООО»"));
    EXPECT_EQ(doc.bottomText.plainText(), QStringLiteral("«низ»"));
    EXPECT_EQ(doc.centreText.plainText(), QStringLiteral("центр «1» и «2»"));
    EXPECT_EQ(static_cast<const CharStyle &>(doc.topText.lineChars(0).at(0)), bold);
    EXPECT_GE(ringChanges.count(), 2);
    EXPECT_GE(centreChanges.count(), 1);

    // Unticking converts nothing back.
    box->setChecked(false);
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("«ООО»"));
}

TEST_F(AngleQuotesBoxTest, ShowingALoadedMarkConvertsNothing)
{
    doc.topText.setPlainText(QStringLiteral("\"a\""));
    doc.controls.checkBox[14] = true;
    // Showing a loaded document restores the tick from checkBox[14] without running the conversion
    // that a user tick triggers.
    box->showDocument();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("\"a\""));
}

} // namespace
