/*
 * Drives the real main window and its creation page to test background jobs. With an inline wait
 * of 0, a click starts a job that outlives it. While the job runs, the job's inputs and undo are
 * locked, and its progress and stop button show in the status bar. Esc or Стоп stops the job and
 * leaves the raster and undo history as they were. A job run to the end adds one undo step. SetUp
 * sets a long inline wait so that setup clicks finish before they return, and TearDown waits for
 * any job before the window goes.
 */
#include "gui/creation/creationpage.h"
#include "gui/main/edithistory.h"
#include "gui/main/mainwindow.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "widgets/backgroundjob.h"
#include "widgets/jobprogress.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The real window: the job's progress and "Стоп" live in its status bar.
struct BackgroundWorkFixture : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    CreationPage *page = nullptr;
    JobProgress *progress = nullptr;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->creationPage();
        // The creation page is made the current tab so its buttons are visible and enabled for
        // clicks.
        window->notebook()->setCurrentIndex(window->notebook()->indexOf(page));
        progress = window->findChild<JobProgress *>();
        ASSERT_NE(progress, nullptr);
        // With this wait, a click runs its job to the end before returning, so create can check
        // the raster at once.
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
    }
    // Waits for a job still running, so no job outlives the window it writes into.
    void TearDown() override { page->job().waitForFinished(60000); }

    template <typename T = QToolButton> T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void create(int n)
    {
        child<QLineEdit>("Edit13")->setText(QString::number(n));
        child("SpeedButton3")->click();
        // In background mode this holds only because an earlier create already made a raster.
        ASSERT_TRUE(page->raster().created());
    }
    // The number of undo steps, used to check that a stopped job adds none.
    int steps() const { return window->editHistory().history().undoCount(); }
    // The next clicks start jobs that outlive the click.
    void inBackground() { page->job().setInlineWaitMs(0); }
    void rotateWithTrail(int degrees)
    {
        child<QLineEdit>("Edit14")->setText(QString::number(degrees));
        child<QCheckBox>("CheckBox17")->setChecked(true);
        child("SpeedButton30")->click();
    }
};

TEST_F(BackgroundWorkFixture, CancelledRotationLeavesRasterAndUndoExactlyAsBefore)
{
    create(1000);
    child("SpeedButton34")->click(); // one undo step to keep
    const int stepsBefore = steps();
    const QImage before = page->raster().image();

    struct Stop {
        const char *how;
    };
    // Each pass switches to background mode again and runs the same full-turn rotation with a
    // trail.
    for (const Stop stop : {Stop{"Esc"}, Stop{"Стоп"}}) {
        SCOPED_TRACE(stop.how);
        inBackground();
        rotateWithTrail(360);
        ASSERT_TRUE(page->job().running());
        EXPECT_TRUE(progress->isVisible());
        // Inputs of the job are locked; a second job cannot start.
        EXPECT_FALSE(child("SpeedButton30")->isEnabled());
        EXPECT_FALSE(child("SpeedButton3")->isEnabled());
        EXPECT_FALSE(window->findChild<QToolButton *>(QStringLiteral("UndoButton"))->isEnabled())
            << "undo waits for the job's result";
        // A second job is refused while one is running.
        EXPECT_FALSE(page->job().start([](const ProgressCallback &) {}, [] {}));
        // Waits until work has really begun, so the stop lands in the middle of the job.
        QTRY_VERIFY(progress->bar()->value() > 0);

        if (QLatin1String(stop.how) == QLatin1String("Esc"))
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            progress->stopButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page->job().running(), 10000);
        EXPECT_EQ(page->raster().image(), before);
        EXPECT_EQ(steps(), stepsBefore);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_TRUE(child("SpeedButton30")->isEnabled());
        EXPECT_TRUE(window->findChild<QToolButton *>(QStringLiteral("UndoButton"))->isEnabled());
        // "Остановлено" marks a stopped job; a job run to the end leaves the status text empty.
        EXPECT_EQ(window->statusText(), QStringLiteral("Остановлено"));
    }
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(BackgroundWorkFixture, ProgressIsPaintedWhileTheJobRunsAndReachesTheEnd)
{
    create(500);
    // What the status bar shows each time it is painted.
    struct PaintLog : QObject {
        QProgressBar *bar = nullptr;
        QSet<QString> texts;
        // Records the bar text at each paint and returns false, so the paint still goes ahead.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                texts.insert(bar->text());
            return false;
        }
    } painted;
    painted.bar = progress->bar();
    progress->bar()->installEventFilter(&painted);
    int lastPercent = -1;
    QObject::connect(&page->job(), &BackgroundJob::progress, progress,
                     [&](const QString &, int percent) { lastPercent = std::max(lastPercent, percent); });
    const QImage before = page->raster().image();
    const int stepsBefore = steps();

    inBackground();
    rotateWithTrail(360);
    ASSERT_TRUE(page->job().running());
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().running(), 60000);

    EXPECT_EQ(lastPercent, 100);
    EXPECT_GE(painted.texts.size(), 2u) << "the window repainted the bar while the job ran";
    bool stageShown = false;
    for (const QString &text : painted.texts)
        stageShown = stageShown || text.startsWith(QStringLiteral("Поворот печати: "));
    EXPECT_TRUE(stageShown);
    EXPECT_NE(page->raster().image(), before);
    EXPECT_EQ(steps(), stepsBefore + 1);
    EXPECT_TRUE(window->statusText().isEmpty()) << "a job run to the end was not stopped";
    // The filter is removed before `painted` goes out of scope, since the bar lives on.
    progress->bar()->removeEventFilter(&painted);
}

TEST_F(BackgroundWorkFixture, CancelledCreateKeepsTheOldRasterAndItsUndoSteps)
{
    create(250);
    child("SpeedButton40")->click();
    const QImage before = page->raster().image();
    const int stepsBefore = steps();
    inBackground();
    // A large raster started in the background is still running when Стоп is clicked.
    create(2800);
    ASSERT_TRUE(page->job().running());
    progress->stopButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().running(), 10000);
    EXPECT_EQ(page->raster().image(), before);
    EXPECT_EQ(steps(), stepsBefore);

    // Run to the end, the new raster replaces the old one as a step that undo takes back.
    create(300);
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().running(), 60000);
    EXPECT_EQ(page->raster().image().size(), QSize(300, 300));
    EXPECT_GT(steps(), stepsBefore);
    // Undo takes back exactly the finished create, which shows that the stopped one left no step
    // of its own.
    window->undo();
    EXPECT_EQ(page->raster().image(), before);
}

} // namespace
