// Every file the window offers to write (export, picture, PDF sheet, word-processor document,
// design) is made in the background like the other long jobs: "Стоп" leaves no file and no
// changed design, a failed write says why and keeps the old file, one job runs at a time.
#include "filebytes.h"
#include "filesizecap.h"
#include "gui/creation/creationpage.h"
#include "gui/creation/printgroup.h"
#include "gui/creation/wordinsertion.h"
#include "gui/main/exportdialog.h"
#include "gui/main/mainwindow.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "widgets/backgroundjob.h"
#include "widgets/dialogs.h"
#include "widgets/filejob.h"
#include "widgets/jobprogress.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct ExportJobsFixture : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    CreationPage *page = nullptr;
    JobProgress *progress = nullptr;
    QTemporaryDir dir;
    SaveFileChooser previousChooser;

    void SetUp() override
    {
        // The seal view writes what its redraws work out (the contour length) into the design;
        // these tests compare whole designs, so it stays closed (the undo tests with it open
        // are in crosspageundo_test.cpp).
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15, false});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->creationPage();
        window->notebook()->setCurrentIndex(window->notebook()->indexOf(page));
        progress = window->findChild<JobProgress *>();
        ASSERT_NE(progress, nullptr);
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
        // No real save dialog may wait for a click.
        previousChooser = setSaveFileChooser([](const QString &, QString *) {
            ADD_FAILURE() << "a save dialog was shown";
            return QString();
        });
        page->findChild<QLineEdit *>(QStringLiteral("Edit13"))->setText(QStringLiteral("1500"));
        page->findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
        ASSERT_TRUE(page->raster().created());
    }
    void TearDown() override
    {
        page->job().waitForFinished(60000);
        setSaveFileChooser(previousChooser);
    }
    // The save dialogs answer with this file.
    void answerSaveDialog(const QString &path)
    {
        setSaveFileChooser([path](const QString &, QString *selected) {
            selected->clear();
            return path;
        });
    }
};

// One way the window writes a file: starts it for a target named `name` in the fixture's folder
// (the word-processor document takes a fresh name of its own there).
struct FileAction {
    const char *what;
    const char *name;
    std::function<void(ExportJobsFixture &, const QString &path)> start;
};

std::vector<FileAction> fileActions()
{
    return {
        {"engraving export", "seal.png",
         [](ExportJobsFixture &f, const QString &path) {
             ExportOptions o;
             o.format = ExportFormat::EngravingPng;
             // About 6000 pixels a side: long enough to be stopped.
             o.engraving.dpi = 6000 * 25.4 / f.window->document().sealSizeMm;
             startExport(f.page->job(), f.window.get(), f.window->document(), f.page->raster().image(), o, path);
         }},
        {"vector PDF export", "seal.pdf",
         [](ExportJobsFixture &f, const QString &path) {
             startExport(f.page->job(), f.window.get(), f.window->document(), f.page->raster().image(), {}, path);
         }},
        {"picture", "seal.png",
         [](ExportJobsFixture &f, const QString &path) {
             f.answerSaveDialog(path);
             f.page->N2Click();
         }},
        {"PDF sheet", "sheet.pdf",
         [](ExportJobsFixture &f, const QString &path) {
             f.answerSaveDialog(path);
             f.page->printGroup()->printToPdf();
         }},
        {"word-processor document", nullptr,
         [](ExportJobsFixture &f, const QString &path) { SpeedButton42Click(*f.page, f.window->document(), path); }},
    };
}

} // namespace

TEST_F(ExportJobsFixture, StoppedExportLeavesNoFileAndChangesNothing)
{
    const QImage raster = page->raster().image();
    const int undoCount = page->raster().undoCount();
    for (const FileAction &a : fileActions()) {
        SCOPED_TRACE(a.what);
        const SealDocument before = window->document();
        const QString target = a.name ? dir.filePath(QString::fromLatin1(a.name)) : dir.path();
        if (a.name)
            ASSERT_TRUE(test::writeBytes(target, "old"));
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

        page->job().setInlineWaitMs(0);
        a.start(*this, target);
        ASSERT_TRUE(page->job().running());
        EXPECT_TRUE(progress->isVisible());
        progress->stopButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page->job().running(), 30000);

        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        if (a.name)
            EXPECT_EQ(test::fileBytes(target), QByteArray("old"));
        EXPECT_TRUE(window->document() == before);
        EXPECT_EQ(page->raster().image(), raster);
        EXPECT_EQ(page->raster().undoCount(), undoCount);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_TRUE(catcher.opened.empty());
    }
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(ExportJobsFixture, AnExportRunsInTheBackgroundOneAtATimeAndWritesWhenDone)
{
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    const FileAction engraving = fileActions()[0];
    page->job().setInlineWaitMs(0);
    engraving.start(*this, first);
    ASSERT_TRUE(page->job().running());
    // The window goes on: events are handled and the bar moves while the file is made.
    QTRY_VERIFY_WITH_TIMEOUT(progress->bar()->value() > 0, 30000);
    EXPECT_FALSE(QFile::exists(first)) << "nothing is written before the file is complete";

    // A second job is refused with a message; the first goes on.
    fileActions()[1].start(*this, second);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages.back(), jobBusyMessage());
    page->N2Click();
    page->printGroup()->printToPdf();
    EXPECT_EQ(catcher.messages.size(), 3u);
    EXPECT_TRUE(page->job().running());

    QTRY_VERIFY_WITH_TIMEOUT(!page->job().running(), 60000);
    // Too large for Qt's default decoding limit: the header is enough.
    QImageReader written(first, "PNG");
    ASSERT_TRUE(written.canRead());
    EXPECT_NEAR(written.size().width(), 6000 + 2 * 0.5 * 6000 / window->document().sealSizeMm, 2);
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(ExportJobsFixture, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    for (const FileAction &a : fileActions()) {
        SCOPED_TRACE(a.what);
        QTemporaryDir folder;
        const QString target = a.name ? folder.filePath(QString::fromLatin1(a.name)) : folder.path();
        if (a.name)
            ASSERT_TRUE(test::writeBytes(target, "old"));
        catcher.errors.clear();
        {
            // A full disk while the job finishes (it finishes inside the call here).
            test::FileSizeCap cap(64);
            ASSERT_TRUE(cap.active());
            a.start(*this, target);
        }
        ASSERT_FALSE(page->job().running());
        ASSERT_EQ(catcher.errors.size(), 1u);
        const QString &error = catcher.errors.back();
        EXPECT_TRUE(error.contains(QStringLiteral("файл слишком велик для этого диска"))) << error.toStdString();
        if (a.name) {
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(target))) << error.toStdString();
            EXPECT_EQ(test::fileBytes(target), QByteArray("old"));
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), a.name ? 1 : 0);
        EXPECT_TRUE(catcher.opened.empty());
    }
}

TEST_F(ExportJobsFixture, ExportIntoAFolderThatIsAFileIsRefused)
{
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(test::writeBytes(notAFolder, "x"));
    for (const FileAction &a : fileActions()) {
        SCOPED_TRACE(a.what);
        catcher.errors.clear();
        a.start(*this, a.name ? QDir(notAFolder).filePath(QString::fromLatin1(a.name)) : notAFolder);
        ASSERT_EQ(catcher.errors.size(), 1u);
        EXPECT_TRUE(catcher.errors.back().contains(QStringLiteral("часть пути — не папка")))
            << catcher.errors.back().toStdString();
    }
    EXPECT_EQ(test::fileBytes(notAFolder), QByteArray("x"));
}
