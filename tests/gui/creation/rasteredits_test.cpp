/*
 * Tests the raster editing buttons on the creation page: rotation, mirroring, negative, automatic
 * correction, blur and the other edits, together with their angle, amount and count controls and
 * the blur mode switch. SetUp gives the editing tools a seeded random source so random edits
 * repeat from run to run. The tests check that every edit is refused before a raster exists, that
 * each edit is one named undo step that changes the raster, and that edits keep the chosen ink
 * colour. They also check that edits write no files into the working folder and that loaded
 * control values are shown.
 */
#include "gui/creation/creationpage.h"
#include "gui/creation/rasteredits.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "raster/rasterpixels.h"
#include "testhost.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Shared setup: a page on a test host, with the names of its edit undo steps and a repeatable
// random source for the tools.
struct RasterEditsFixture : ::testing::Test {
    test::MessageCatcher catcher;
    test::TestHost host;
    QTemporaryDir folder;
    std::unique_ptr<CreationPage> page;
    std::vector<QString> edits;
    std::vector<QString> statusTexts;

    void SetUp() override
    {
        // The C locale makes numbers print and parse with a dot, whatever the machine's locale.
        QLocale::setDefault(QLocale::c());
        page = std::make_unique<CreationPage>(host, folder.path());
        // Edits are checked right after their click, which relies on this long inline wait.
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
        // The undo steps of the edits, by name ("Создать" makes one of its own).
        QObject::connect(page.get(), &CreationPage::rasterChanged, [this](const QString &name, const QString &) {
            // Skips the step for making the raster, so the list holds edits only.
            if (name != QStringLiteral("создание рисунка"))
                edits.push_back(name);
        });
        page->showDocument();
        // Seed 5 makes random edits repeat from run to run.
        tools()->setRandomSource(std::make_unique<SeededRandom>(5));
    }

    // The page's one editing-tools object, found by type instead of by name.
    RasterEdits *tools() const { return page->findChild<RasterEdits *>(); }
    // Defaults to a tool button, the type of most controls used here.
    template <typename T = QToolButton> T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void create()
    {
        child<QLineEdit>("Edit13")->setText(QStringLiteral("250"));
        child("SpeedButton3")->click();
        ASSERT_TRUE(page->raster().created());
    }
};

// Every editing button, with the angle set so that rotation does something.
const char *const EditButtons[] = {"SpeedButton30", "SpeedButton40", "SpeedButton34", "SpeedButton31", "SpeedButton19",
                                   "SpeedButton20", "SpeedButton21", "SpeedButton22", "SpeedButton23", "SpeedButton24",
                                   "SpeedButton25", "SpeedButton26", "SpeedButton27"};

TEST_F(RasterEditsFixture, ControlsStartAsTheDesignSays)
{
    // Default angle 0, amount 1000 and count 3, with the checkbox off.
    EXPECT_EQ(child<QLineEdit>("Edit14")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLineEdit>("Edit17")->text(), QStringLiteral("1000"));
    EXPECT_EQ(child<QLineEdit>("Edit18")->text(), QStringLiteral("3"));
    EXPECT_FALSE(child<QCheckBox>("CheckBox17")->isChecked());
    // SpeedButton28 and SpeedButton29 are a pair: blur mode is on while 28 is down.
    EXPECT_TRUE(child("SpeedButton28")->isChecked());
    EXPECT_FALSE(child("SpeedButton29")->isChecked());
    EXPECT_EQ(child("SpeedButton31")->text(), QStringLiteral("Авто. кор."));

    // Pressing 29 turns blur mode off and releases 28. Pressing 28 turns it back on.
    child("SpeedButton29")->click();
    EXPECT_FALSE(host.doc.blurMode);
    EXPECT_FALSE(child("SpeedButton28")->isChecked());
    child("SpeedButton28")->click();
    EXPECT_TRUE(host.doc.blurMode);

    // Limits of the steppers.
    child<QLineEdit>("Edit14")->setText(QStringLiteral("500"));
    EXPECT_EQ(child<UpDown>("UpDown39")->position(), 360);
    child<QLineEdit>("Edit18")->setText(QStringLiteral("0"));
    EXPECT_EQ(child<UpDown>("UpDown41")->position(), 1);
}

TEST_F(RasterEditsFixture, EveryEditIsRefusedBeforeCreate)
{
    // A non-zero angle, because a zero-angle rotation returns before it checks for a raster.
    child<QLineEdit>("Edit14")->setText(QStringLiteral("15"));
    for (const char *name : EditButtons) {
        catcher.messages.clear();
        child(name)->click();
        ASSERT_EQ(catcher.messages.size(), 1u) << name;
        EXPECT_EQ(catcher.messages[0], QStringLiteral("Создайте печать!")) << name;
    }
    // No refused edit makes an undo step or raises an error.
    EXPECT_EQ(int(edits.size()), 0);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(RasterEditsFixture, RotationByZeroDoesNothingAtAll)
{
    catcher.messages.clear();
    // With a zero angle, rotation shows no message even without a raster.
    child("SpeedButton30")->click();
    EXPECT_TRUE(catcher.messages.empty());
    create();
    const QImage before = page->raster().image();
    child("SpeedButton30")->click();
    EXPECT_EQ(int(edits.size()), 0);
    // With a raster, a zero angle leaves both the raster and the undo history alone.
    EXPECT_EQ(page->raster().image(), before);
}

TEST_F(RasterEditsFixture, EachEditIsOneUndoStepNamedAfterIt)
{
    create();
    // Angle 30, the checkbox on and amount 200, so every case changes the picture.
    child<QLineEdit>("Edit14")->setText(QStringLiteral("30"));
    child<QCheckBox>("CheckBox17")->setChecked(true);
    child<QLineEdit>("Edit17")->setText(QStringLiteral("200"));
    struct Case {
        const char *button;
        const char *step;
    };
    const Case cases[] = {{"SpeedButton30", "поворот рисунка"}, {"SpeedButton40", "зеркальное отражение"},
                          {"SpeedButton34", "негатив"},         {"SpeedButton31", "коррекция"},
                          {"SpeedButton19", "размытие"},        {"SpeedButton29", nullptr},
                          {"SpeedButton23", "коррекция"}};
    size_t count = 0;
    for (const Case &c : cases) {
        const QImage before = page->raster().image();
        // A stale status text, so an empty one afterwards shows the edit cleared its progress.
        host.status = QStringLiteral("stale");
        child(c.button)->click();
        if (!c.step)
            continue; // a mode, no edit
        ASSERT_EQ(edits.size(), ++count) << c.button;
        EXPECT_EQ(edits.back(), QString::fromUtf8(c.step)) << c.button;
        EXPECT_NE(page->raster().image(), before) << c.button;
        EXPECT_TRUE(host.status.isEmpty()) << c.button; // progress cleared at the end
    }
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_TRUE(catcher.messages.empty());
}

// The raster holds 16-bit colours: a blur that stored the colour it drags turned the chosen
// green 0x008000 into 0x008400, and later fills used that.
TEST_F(RasterEditsFixture, BlurKeepsTheChosenInkColour)
{
    host.doc.inkColor = 0x008000;
    // Confirms that 0x008000 does not survive the trip to a 16-bit pixel and back, so a changed
    // ink colour would be caught.
    ASSERT_NE(pixelToColour(colourToPixel(host.doc.inkColor)), host.doc.inkColor);
    create();
    const QImage created = page->raster().image();
    // A larger amount makes sure the blur moves some ink.
    child<QLineEdit>("Edit17")->setText(QStringLiteral("300"));
    child("SpeedButton23")->click();
    ASSERT_NE(page->raster().image(), created) << "the blur dragged some ink";
    EXPECT_EQ(host.doc.inkColor, 0x008000u);
    child("SpeedButton31")->click(); // "Авто. кор." blurs too
    EXPECT_EQ(host.doc.inkColor, 0x008000u);
}

// The undo steps live in memory: a working folder where no picture can be written does not
// stop an edit.
TEST_F(RasterEditsFixture, EditsWriteNoUndoPicturesIntoTheWorkingFolder)
{
    create();
    // A folder with the undo picture's file name blocks any file of that name from being written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("velunorundo1.bmp")));
    // Angle 90, so rotation changes the picture too.
    child<QLineEdit>("Edit14")->setText(QStringLiteral("90"));
    for (const char *name : EditButtons) {
        const QImage before = page->raster().image();
        child(name)->click();
        EXPECT_NE(page->raster().image(), before) << name;
    }
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_EQ(edits.size(), std::size(EditButtons));
    // Only files are listed, so the blocking folder does not count. No file was written.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(RasterEditsFixture, LoadedDesignIsShown)
{
    // Control values as a loaded design would hold them: angle −45, checkbox on, blur mode off.
    host.doc.controls.edit(14) = QStringLiteral("-45");
    host.doc.controls.upDown[39] = -45;
    host.doc.controls.checkBox[17] = true;
    host.doc.controls.speedButtonDown[28] = false;
    host.doc.controls.speedButtonDown[29] = true;
    // Shows the document again, so the widgets take the new values.
    page->showDocument();
    EXPECT_EQ(child<QLineEdit>("Edit14")->text(), QStringLiteral("-45"));
    EXPECT_TRUE(child<QCheckBox>("CheckBox17")->isChecked());
    EXPECT_TRUE(child("SpeedButton29")->isChecked());
    EXPECT_FALSE(child("SpeedButton28")->isChecked());
}

} // namespace
