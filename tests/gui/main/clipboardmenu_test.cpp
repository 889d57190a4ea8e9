#include "document/sealdocument.h"
#include "gui/centre/centretextpanel.h"
#include "gui/main/editorclipboardmenu.h"
#include "gui/strings/ringtextpanel.h"
#include "textguifixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace velunor;

namespace {

struct ClipboardMenuTest : ::testing::Test {
    SealDocument doc;
    std::unique_ptr<RingTextPanel> ring;
    std::unique_ptr<CentreTextPanel> centre;
    std::unique_ptr<EditorClipboardMenu> menu;

    void SetUp() override
    {
        ring = std::make_unique<RingTextPanel>(doc);
        centre = std::make_unique<CentreTextPanel>(doc);
        menu = std::make_unique<EditorClipboardMenu>(doc, ring->editor1(), ring->editor2(), centre->editorc());
        doc.topText.setPlainText(QStringLiteral("верх"));
        doc.bottomText.setPlainText(QStringLiteral("низ"));
        doc.centreText.setPlainText(QStringLiteral("центр"));
        for (SealTextEdit *e : {ring->editor1(), ring->editor2(), centre->editorc()})
            test::select(e, 0);
        QApplication::clipboard()->setText(QStringLiteral("X"));
    }
};

TEST_F(ClipboardMenuTest, HasTheThreeItems)
{
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(menu->cutAction()->objectName(), QStringLiteral("N4"));
    EXPECT_EQ(menu->cutAction()->text(), QStringLiteral("Вырезать"));
    EXPECT_EQ(menu->copyAction()->text(), QStringLiteral("Копировать"));
    EXPECT_EQ(menu->pasteAction()->text(), QStringLiteral("Вставить"));
    EXPECT_EQ(ring->editor1()->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(ClipboardMenuTest, PasteGoesToTheEditorOfThePageShown)
{
    struct Case {
        bool linePage;
        int activeLineEditor;
        const char *top, *bottom, *centre;
    };
    const Case cases[] = {
        {true, 1, "Xверх", "низ", "центр"},
        {true, 2, "Xверх", "Xниз", "центр"},
        {false, 2, "Xверх", "Xниз", "Xцентр"},
        {false, 1, "Xверх", "Xниз", "XXцентр"},
    };
    for (const Case &c : cases) {
        menu->setLinePageShown(c.linePage);
        EXPECT_EQ(menu->clipboardUsesCentreEditor(), !c.linePage);
        doc.activeLineEditor = uint8_t(c.activeLineEditor);
        menu->pasteAction()->trigger();
        EXPECT_EQ(doc.topText.plainText(), QString::fromUtf8(c.top));
        EXPECT_EQ(doc.bottomText.plainText(), QString::fromUtf8(c.bottom));
        EXPECT_EQ(doc.centreText.plainText(), QString::fromUtf8(c.centre));
    }
}

TEST_F(ClipboardMenuTest, CutAndCopyTakeTheTargetsSelection)
{
    menu->setLinePageShown(false);
    test::select(centre->editorc(), 0, 2);
    menu->copyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("це"));
    EXPECT_EQ(doc.centreText.plainText(), QStringLiteral("центр"));

    menu->setLinePageShown(true);
    doc.activeLineEditor = 2;
    test::select(ring->editor2(), 1, 3);
    menu->cutAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("из"));
    EXPECT_EQ(doc.bottomText.plainText(), QStringLiteral("н"));
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("верх"));
}

} // namespace
