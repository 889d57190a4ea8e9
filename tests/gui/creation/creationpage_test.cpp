/*
 * Tests the creation page itself: making the raster from the typed resolution, showing it in the
 * view with optional zoom and scroll bars, and passing raster changes out as named undo steps for
 * the window's history. The page also refuses work when there is no raster or no fixed outline,
 * and saves the picture in the format picked in the save dialog. Most tests use a page on a test
 * host. The last one puts the page in the main window to check that its menu and undo reach it
 * there.
 */
#include "gui/creation/creationpage.h"
#include "gui/main/edithistory.h"
#include "gui/main/mainwindow.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "testhost.h"
#include "widgets/dialogs.h"
#include "widgets/imageview.h"
#include "widgets/updown.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Shared setup: a page on a test host in a temporary folder, recording every undo step it reports.
struct CreationPageFixture : ::testing::Test {
    test::MessageCatcher catcher;
    test::TestHost host;
    QTemporaryDir folder;
    std::unique_ptr<CreationPage> page;
    // Unlike the other fixtures, this list keeps the "создание рисунка" step too.
    std::vector<QString> steps; // the undo steps the page reported, by name

    void SetUp() override
    {
        // The C locale makes numbers print and parse with a dot, whatever the machine's locale.
        QLocale::setDefault(QLocale::c());
        page = std::make_unique<CreationPage>(host, folder.path());
        // Creation results are read right after the click, which relies on this long inline wait.
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
        QObject::connect(page.get(), &CreationPage::rasterChanged,
                         [this](const QString &name, const QString &) { steps.push_back(name); });
        page->showDocument();
    }
    // Clears the global save-file hook so a test's stub does not reach later tests.
    void TearDown() override { setSaveFileChooser({}); }

    template <typename T = QWidget> T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Visibility is read as "not hidden", which holds even when the page itself is never shown on
    // screen.
    bool shown(const char *name) const { return !child(name)->isHidden(); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    QScrollBar *bar(const char *name) const { return child<QScrollBar>(name); }
    void create(int n)
    {
        child<QLineEdit>("Edit13")->setText(QString::number(n));
        button("SpeedButton3")->click();
    }
    // An edit as the tools make one.
    void edit(QRgb colour)
    {
        // Changes the raster in place, then reports it the way the editing tools do.
        page->raster().image().fill(colour);
        page->recordEdit(QStringLiteral("заливка"));
    }
};

TEST_F(CreationPageFixture, ViewAndItsControlsAreHiddenUntilCreated)
{
    // The default resolution is 1000, both in the field and in its stepper.
    EXPECT_EQ(child<QLineEdit>("Edit13")->text(), QStringLiteral("1000"));
    EXPECT_EQ(child<UpDown>("UpDown22")->position(), 1000);
    EXPECT_TRUE(shown("SpeedButton3"));
    for (const char *name : {"Image5", "SpeedButton17", "ScrollBar1", "ScrollBar2", "SpeedButton15"})
        EXPECT_FALSE(shown(name)) << name;
    // The page has no undo button of its own; undo belongs to the window.
    EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("SpeedButton32"))) << "undo is the window's";

    create(250);
    // A normal create shows no message.
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_TRUE(shown("Image5"));
    EXPECT_TRUE(shown("SpeedButton17"));
    for (const char *name : {"ScrollBar1", "ScrollBar2", "SpeedButton15"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(page->raster().created());
    // A 250-pixel raster is shown in a 200 by 200 view.
    EXPECT_EQ(child<ImageView>("Image5")->image().size(), QSize(200, 200));
    // Progress went through the status bar and was cleared at the end.
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(CreationPageFixture, CreateShowsProgressInTheStatusBar)
{
    std::vector<QString> texts;
    // Records every status text in order, instead of keeping only the last one.
    struct RecordingHost : test::TestHost {
        std::vector<QString> *texts;
        void setStatusText(const QString &text) override { texts->push_back(text); }
    } recording;
    recording.texts = &texts;
    CreationPage own(recording, folder.path());
    own.job().setInlineWaitMs(test::LongInlineWaitMs);
    // Calls the click handler directly on a page that is never shown.
    own.SpeedButton3Click();
    ASSERT_GE(texts.size(), 2u);
    // The first text is a percentage and the last is empty: progress was shown and then cleared.
    EXPECT_TRUE(texts.front().endsWith(QLatin1Char('%'))) << texts.front().toStdString();
    EXPECT_TRUE(texts.back().isEmpty());
}

TEST_F(CreationPageFixture, ZoomShowsTheScrollBarsAndCentre)
{
    create(250);
    button("SpeedButton17")->click();
    EXPECT_TRUE(button("SpeedButton17")->isChecked());
    for (const char *name : {"ScrollBar1", "ScrollBar2", "SpeedButton15"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char *name : {"ScrollBar1", "ScrollBar2"}) {
        EXPECT_EQ(bar(name)->minimum(), 0);
        // 250-pixel raster in a 200-pixel view: the bars run 0..250−200 = 50 and start in the
        // middle at 25.
        EXPECT_EQ(bar(name)->maximum(), 50);
        EXPECT_EQ(bar(name)->value(), 25);
        EXPECT_EQ(bar(name)->singleStep(), 5);
        EXPECT_EQ(bar(name)->pageStep(), 20);
    }
    // The view follows the bars: at (0, 0) it is the top left of the raster, unscaled.
    page->raster().image().setPixel(0, 0, qRgb(0, 0, 0));
    bar("ScrollBar1")->setValue(0);
    bar("ScrollBar2")->setValue(0);
    // With both bars at zero, view pixel (0, 0) is raster pixel (0, 0), so the black dot shows
    // there.
    EXPECT_EQ(qGray(child<ImageView>("Image5")->image().pixel(0, 0)), 0);
    // SpeedButton15 puts both bars back in the middle.
    button("SpeedButton15")->click();
    EXPECT_EQ(bar("ScrollBar1")->value(), 25);
    EXPECT_EQ(bar("ScrollBar2")->value(), 25);

    // A second click turns zoom off and hides the bars and the centre button.
    button("SpeedButton17")->click();
    for (const char *name : {"ScrollBar1", "ScrollBar2", "SpeedButton15"})
        EXPECT_FALSE(shown(name)) << name;
}

TEST_F(CreationPageFixture, TypedResolutionIsClampedAndWrittenBackByCreate)
{
    auto *field = child<QLineEdit>("Edit13");
    field->setText(QStringLiteral("3000"));
    // 3000 is clamped to 2800 in the stepper and in the stored controls at once.
    EXPECT_EQ(child<UpDown>("UpDown22")->position(), 2800);
    EXPECT_EQ(host.doc.controls.upDown[22], 2800);
    button("SpeedButton3")->click();
    // The field shows the clamped 2800 only after create writes it back.
    EXPECT_EQ(field->text(), QStringLiteral("2800"));
    EXPECT_EQ(page->raster().image().size(), QSize(2800, 2800));
    // 2800 − 200 = 2600 gives the bars' range, and its middle, 1300, is where they start.
    EXPECT_EQ(bar("ScrollBar1")->maximum(), 2600);
    EXPECT_EQ(bar("ScrollBar2")->value(), 1300);

    // Text that is not a number brings back the stored value without a message box.
    field->setText(QStringLiteral("12x"));
    EXPECT_TRUE(catcher.errors.empty()) << "no message box";
    EXPECT_EQ(field->text(), QStringLiteral("2800")) << "the stored value comes back";
    EXPECT_EQ(child<UpDown>("UpDown22")->position(), 2800);
    child<UpDown>("UpDown22")->step(-1);
    // One step down from 2800 shows 2799.
    EXPECT_EQ(field->text(), QStringLiteral("2799"));
}

// Making the picture and every edit are steps of the window's history, by name; the page
// writes no undo pictures of its own.
TEST_F(CreationPageFixture, CreateAndEditsReportOneNamedStepEach)
{
    create(250);
    EXPECT_EQ(steps, std::vector<QString>{QStringLiteral("создание рисунка")});
    // Making the raster alone does not count as an edit.
    EXPECT_FALSE(page->isEdited());
    edit(qRgb(255, 0, 0));
    edit(qRgb(0, 255, 0));
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.back(), QStringLiteral("заливка"));
    EXPECT_TRUE(page->isEdited());
    // The raster keeps no undo pictures: its count stays zero and no first undo file is written.
    EXPECT_EQ(page->raster().undoCount(), 0);
    EXPECT_FALSE(QFile::exists(page->raster().undoFilePath(1)));

    // A raster given back by the history is shown; none at all hides the view again.
    QImage back(250, 250, SealRaster::Format);
    back.fill(qRgb(0, 0, 255));
    // Shows a raster handed back by the history. The view shows its pixels.
    page->showRaster(back);
    EXPECT_EQ(page->raster().image(), back);
    EXPECT_EQ(child<ImageView>("Image5")->image().pixel(100, 100), back.pixel(0, 0));
    // An empty image removes the raster and hides the view, and checkm again finds no raster.
    page->showRaster(QImage());
    EXPECT_FALSE(page->raster().created());
    EXPECT_FALSE(shown("Image5"));
    EXPECT_TRUE(page->checkm());
    EXPECT_EQ(steps.size(), 3u) << "showing what undo gave back is no step";
}

TEST_F(CreationPageFixture, MessagesWithoutOutlineOrRaster)
{
    // checkm returns true when there is no raster and shows "Создайте печать!".
    EXPECT_TRUE(page->checkm());
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages.back(), QStringLiteral("Создайте печать!"));
    // Saving without a raster shows the same message.
    page->N2Click();
    EXPECT_EQ(catcher.messages.back(), QStringLiteral("Создайте печать!"));

    // Without a fixed outline, create shows "Установите форму!" and makes nothing.
    host.doc.outlineFixed = false;
    button("SpeedButton3")->click();
    EXPECT_EQ(catcher.messages.back(), QStringLiteral("Установите форму!"));
    EXPECT_FALSE(shown("Image5"));
    EXPECT_FALSE(page->raster().created());

    host.doc.outlineFixed = true;
    create(250);
    EXPECT_FALSE(page->checkm());
    // Three messages so far, and a successful create plus checkm add none.
    EXPECT_EQ(catcher.messages.size(), 3u);
}

TEST_F(CreationPageFixture, SavesThePictureInTheChosenFormat)
{
    create(250);
    QString offeredFilters;
    QString answer;
    QString answerFilter;
    // Stubs the save dialog: it records the filters offered and answers with the path and filter
    // the test sets.
    setSaveFileChooser([&](const QString &filters, QString *selected) {
        offeredFilters = filters;
        *selected = answerFilter;
        return answer;
    });
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // A path without an extension, so the chosen filter supplies one.
    answer = folder.filePath(QStringLiteral("seal"));
    answerFilter = QStringLiteral("JPEG (*.jpg)");
    page->N2Click();
    EXPECT_EQ(offeredFilters, QStringLiteral("Bitmap 16 bit (*.bmp);;JPEG (*.jpg);;PNG с прозрачностью (*.png)"));
    // The ".jpg" was appended, and the file starts with the JPEG start-of-image marker.
    EXPECT_TRUE(read(answer + QStringLiteral(".jpg")).startsWith("\xFF\xD8"));

    answerFilter = QStringLiteral("Bitmap 16 bit (*.bmp)");
    page->N2Click();
    const QByteArray bmp = read(answer + QStringLiteral(".bmp"));
    ASSERT_GT(bmp.size(), 30);
    // Byte 28 of a BMP file holds the bits per pixel, which must be 16 for this filter.
    EXPECT_EQ(bmp[28], 16);

    // Cancelling writes nothing; a failed write says so.
    answer.clear();
    // An empty answer is a cancel: no file and no error.
    page->N2Click();
    // The folder "missing" does not exist, so the write fails with one error naming the file.
    answer = folder.filePath(QStringLiteral("missing/seal.bmp"));
    page->N2Click();
    ASSERT_EQ(catcher.errors.size(), 1u);
    EXPECT_TRUE(catcher.errors.back().contains(QStringLiteral("seal.bmp")));
}

TEST(CreationPageInWindow, MenuSavesAndPictureEditsAreWindowUndoSteps)
{
    test::MessageCatcher catcher;
    // A real main window, so the page's menu action and the window's undo history are involved.
    MainWindow window;
    CreationPage *page = window.creationPage();
    ASSERT_TRUE(page);
    page->job().setInlineWaitMs(test::LongInlineWaitMs);
    // N2 is the window's menu action for saving the picture.
    window.findChild<QAction *>(QStringLiteral("N2"))->trigger();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages.back(), QStringLiteral("Создайте печать!"));
    // SpeedButton37 on the window also reaches the page's check and adds the second message.
    window.findChild<QToolButton *>(QStringLiteral("SpeedButton37"))->click();
    EXPECT_EQ(catcher.messages.size(), 2u);

    page->findChild<QLineEdit *>(QStringLiteral("Edit13"))->setText(QStringLiteral("250"));
    const int steps = window.editHistory().history().undoCount();
    page->SpeedButton3Click();
    const bool modified = window.isWindowModified();
    page->raster().image().fill(Qt::black);
    page->recordEdit(QStringLiteral("заливка"));
    // Create and one edit are two steps of the window's history.
    EXPECT_EQ(window.editHistory().history().undoCount(), steps + 2);
    // The modified flag does not change, because the picture is not saved with the design.
    EXPECT_EQ(window.isWindowModified(), modified) << "the picture is not saved with the design";
    // The first undo takes back the fill, so the first pixel is no longer black.
    window.undo();
    EXPECT_NE(page->raster().image().pixel(0, 0), qRgb(0, 0, 0));
    // The second undo takes back the create and leaves no raster.
    window.undo();
    EXPECT_FALSE(page->raster().created());
}

} // namespace
