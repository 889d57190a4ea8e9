#include "gui/creation/creationpage.h"
#include "gui/creation/wordinsertion.h"
#include "gui/main/mainwindow.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "output/ziparchive.h"
#include "testhost.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct WordInsertionFixture : ::testing::Test {
    test::MessageCatcher catcher;
    test::TestHost host;
    QTemporaryDir undoFolder;
    QTemporaryDir out;
    std::unique_ptr<CreationPage> page;

    void SetUp() override
    {
        page = std::make_unique<CreationPage>(host, undoFolder.path());
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
        page->showDocument();
    }
    void create()
    {
        page->findChild<QLineEdit *>(QStringLiteral("Edit13"))->setText(QStringLiteral("250"));
        page->findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
        ASSERT_TRUE(page->raster().created());
    }
};

} // namespace

TEST_F(WordInsertionFixture, WithoutARasterAsksForOneAndWritesNothing)
{
    EXPECT_TRUE(SpeedButton42Click(*page, host.document(), out.path()).isEmpty());
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0], QStringLiteral("Создайте печать!"));
    EXPECT_TRUE(catcher.opened.empty());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(WordInsertionFixture, ADocumentTheDesktopCannotOpenIsNamedInFull)
{
    create();
    catcher.desktopOpens = false;
    const QString path = SpeedButton42Click(*page, host.document(), out.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(catcher.errors.size(), 1u);
    EXPECT_TRUE(catcher.errors[0].contains(QDir::toNativeSeparators(path)));
}

TEST_F(WordInsertionFixture, WritesTheDocumentAndOpensIt)
{
    create();
    host.document().placeXCm = 3.0;
    host.document().sealSizeMm = 30;
    const QString path = SpeedButton42Click(*page, host.document(), out.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(catcher.errors.empty());
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(path));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto parts = readZipArchive(f.readAll());
    ASSERT_TRUE(parts.has_value());
    bool sawPicture = false;
    for (const ZipEntry &e : *parts) {
        if (e.name == u"word/media/image1.png") {
            QImage png;
            ASSERT_TRUE(png.loadFromData(e.data, "PNG"));
            EXPECT_EQ(png.size(), QSize(250, 250));
            sawPicture = true;
        }
        if (e.name == u"word/document.xml") {
            // A 30 mm seal centred 3 cm from the left edge: its corner lies 1.5 cm further left.
            EXPECT_TRUE(e.data.contains("<wp:posOffset>540000</wp:posOffset>"));
            EXPECT_TRUE(e.data.contains("cx=\"1080000\""));
        }
    }
    EXPECT_TRUE(sawPicture);
}

TEST_F(WordInsertionFixture, AnUnwritableFolderIsReportedAndNothingOpens)
{
    create();
    EXPECT_TRUE(SpeedButton42Click(*page, host.document(), out.filePath(QStringLiteral("missing/dir"))).isEmpty());
    EXPECT_EQ(catcher.errors.size(), 1u);
    EXPECT_TRUE(catcher.opened.empty());
}

TEST(WordInsertionWiring, ToolBarButtonWAsksForARasterFirst)
{
    test::MessageCatcher catcher;
    MainWindow window;
    auto *w = window.findChild<QToolButton *>(QStringLiteral("SpeedButton42"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->icon().isNull()) << "a picture, not a bare letter";
    w->click();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0], QStringLiteral("Создайте печать!"));
    EXPECT_TRUE(catcher.opened.empty());
}

TEST_F(WordInsertionFixture, ThePagesButtonAsksForARasterFirst)
{
    auto *button = page->findChild<QToolButton *>(QStringLiteral("SpeedButton43"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Вставить в Word"));
    button->click();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages.front(), QStringLiteral("Создайте печать!"));
}
