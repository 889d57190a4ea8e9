// Recovery copies of the main window: kept while the design has unsaved changes, written before
// a long job, gone after a clean save or close; after a crash the next start offers the copy and
// brings the design back byte for byte, and runs side by side never take each other's copies.
#include "document/parameterfile.h"
#include "document/recoverystore.h"
#include "gui/creation/creationpage.h"
#include "gui/main/autosave.h"
#include "gui/main/mainwindow.h"
#include "gui/main/recoveryoffer.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "output/bmpreader.h"
#include "output/bmpwriter.h"
#include "raster/sealraster.h"
#include "widgets/recoveryquestion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The whole contents of a file, or an empty array if it cannot be opened, so a missing copy reads
// as empty bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hooks take the place of the file dialog and the recovery question; the question records each
// text in questions and takes answers in order, answering Later once none are left.
struct RecoveryTest : ::testing::Test {
    test::MessageCatcher catcher;
    QTemporaryDir dir;
    FileChooser previousChooser;
    RecoveryQuestion previousQuestion;
    QString chosenFile;
    std::vector<QString> questions;
    std::deque<RecoveryAnswer> answers;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        // The chooser returns chosenFile whatever kind of dialog is asked for; the previous
        // chooser is kept to be put back in TearDown.
        previousChooser = setFileChooser([this](FileDialogKind, const QString &) { return chosenFile; });
        previousQuestion = setRecoveryQuestion([this](const QString &text) {
            questions.push_back(text);
            if (answers.empty())
                return RecoveryAnswer::Later;
            const RecoveryAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    // The previous hooks are put back so that later tests get them.
    void TearDown() override
    {
        setFileChooser(previousChooser);
        setRecoveryQuestion(previousQuestion);
    }

    // Where the program keeps its copies with XDG_DATA_HOME at dir/data (the helper's setting).
    QString root() const { return dir.filePath(QStringLiteral("data/Velunor/Velunor/recovery")); }
    // Everything in the recovery root, hidden entries included, so an empty list means no copy is
    // left.
    QStringList rootEntries() const
    {
        return QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    std::unique_ptr<MainWindow> makeWindow(int autosaveMs)
    {
        // The seal view stays closed: its redraws write working values into the design.
        MainWindowOptions options{30, 15, false};
        // Each window gets the test's root and its own autosave interval.
        options.recoveryRoot = root();
        options.autosaveIntervalMs = autosaveMs;
        auto window = std::make_unique<MainWindow>(options);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // Sets the seal size, loads the design into the window and lets pending events run, so the
    // window reacts to the change before the checks.
    static void modify(MainWindow &window, double sealSizeMm)
    {
        window.document().sealSizeMm = sealSizeMm;
        window.showLoadedDocument();
        QCoreApplication::processEvents();
    }
    // The store's folder is empty until a copy is written; the design then lies in design.v80
    // inside it.
    static QString copyPath(const MainWindow &window)
    {
        const QString folder = window.autosave().store()->folder();
        return folder.isEmpty() ? QString() : folder + QStringLiteral("/design.v80");
    }
    // The copy holds the design as it is now.
    static bool copyIsCurrent(MainWindow &window)
    {
        const QString path = copyPath(window);
        // Compared with what writeParameters gives for the current design, so a copy of an earlier
        // change does not count.
        return !path.isEmpty() && fileBytes(path) == writeParameters(window.document());
    }
    // What a killed run leaves: a design with its file name and a raster.
    QString leaveCopy(const QByteArray &design, const QImage &raster, const QString &fileName)
    {
        // A separate store writes the copy as an ended run would leave it; a null raster is stored
        // as empty bytes.
        RecoveryStore crashed(root());
        QString error;
        EXPECT_TRUE(crashed.save(
            {design, raster.isNull() ? QByteArray() : writeBmp(raster), fileName, QDateTime::currentDateTime()}, true,
            &error))
            << error.toStdString();
        return crashed.folder();
    }
    // A design as a window holds it: the window puts what its fields show into the design.
    static QByteArray windowMadeDesign(double sealSizeMm)
    {
        // A window built for this alone, with the top indent set, so the bytes are the ones a
        // window writes and a restoring window can match them exactly.
        MainWindow maker(MainWindowOptions{30, 15, false});
        maker.document().ringLine(1).topIndentMm = 2.2;
        modify(maker, sealSizeMm);
        return writeParameters(maker.document());
    }
    static QImage sampleRaster()
    {
        // 64×64 white with a blue diagonal, in the raster's own format, so that the restored
        // raster can be compared with it pixel for pixel.
        QImage raster(64, 64, SealRaster::Format);
        raster.fill(Qt::white);
        for (int i = 0; i < 64; ++i)
            raster.setPixel(i, i, qRgb(0, 0, 200));
        return raster;
    }
};

TEST_F(RecoveryTest, TheCopyFollowsTheChangesAndGoesWhenNothingIsUnsaved)
{
    // With a 20 ms interval, 60 ms gives three chances to write a copy, yet none may appear for an
    // unchanged design.
    auto window = makeWindow(20);
    QTest::qWait(60);
    EXPECT_TRUE(rootEntries().isEmpty()) << "an unchanged design needs no copy";

    modify(*window, 44);
    // Waits until a copy matching the first change is written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyIsCurrent(*window); }));
    EXPECT_TRUE(QFileInfo::exists(copyPath(*window)));
    modify(*window, 45);
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyIsCurrent(*window); })) << "the next change is copied too";

    // Saved: the file holds it all.
    chosenFile = dir.filePath(QStringLiteral("saved.v80"));
    // N1Click saves, and the chooser hook gives chosenFile as the target; afterwards the root must
    // be empty.
    window->N1Click();
    ASSERT_FALSE(window->isWindowModified());
    EXPECT_TRUE(rootEntries().isEmpty()) << rootEntries().join(u' ').toStdString();

    // Changed back to what was saved: nothing to lose either.
    modify(*window, 46);
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyIsCurrent(*window); }));
    // Undo returns to the saved seal size, leaving nothing unsaved, so the copy is removed again.
    window->findChild<QAction *>(QStringLiteral("UndoItem"))->trigger();
    ASSERT_FALSE(window->isWindowModified());
    EXPECT_TRUE(rootEntries().isEmpty()) << rootEntries().join(u' ').toStdString();
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(RecoveryTest, ACleanCloseLeavesNoCopyAndACancelledOneKeepsIt)
{
    // Discard and Save let the close go through and remove the copy; Cancel keeps the window open
    // with its copy still current.
    const struct {
        SaveAnswer answer;
        bool closes;
    } cases[] = {{SaveAnswer::Discard, true}, {SaveAnswer::Save, true}, {SaveAnswer::Cancel, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        auto window = makeWindow(20);
        modify(*window, 44);
        ASSERT_TRUE(QTest::qWaitFor([&] { return copyIsCurrent(*window); }));
        catcher.saveAnswer = c.answer;
        chosenFile = dir.filePath(QStringLiteral("closed.v80"));
        QCloseEvent close;
        QApplication::sendEvent(window.get(), &close);
        EXPECT_EQ(close.isAccepted(), c.closes);
        EXPECT_EQ(rootEntries().isEmpty(), c.closes) << rootEntries().join(u' ').toStdString();
        if (!c.closes) {
            EXPECT_TRUE(copyIsCurrent(*window));
        }
        // Window and root are cleared before the next case so each one starts without a copy.
        window.reset();
        QDir(root()).removeRecursively();
    }
}

TEST_F(RecoveryTest, ALongJobHasTheCopyWrittenBeforeItStarts)
{
    // An interval that never ends within the test: only the job writes the copy.
    auto window = makeWindow(3600 * 1000);
    modify(*window, 44);
    QTest::qWait(50);
    // Fifty ms after a change the store still has no folder, so no timer has written one.
    EXPECT_TRUE(copyPath(*window).isEmpty());

    // Opening the design check writes the copy at once.
    window->showCheckWindow();
    EXPECT_TRUE(copyIsCurrent(*window)) << "the design check";

    modify(*window, 43);
    CreationPage &page = *window->creationPage();
    // With a long inline wait the job is expected to finish inside the click, so the raster exists
    // when the click returns.
    page.job().setInlineWaitMs(test::LongInlineWaitMs);
    const QByteArray before = writeParameters(window->document());
    page.SpeedButton3Click();
    ASSERT_TRUE(page.raster().created());
    EXPECT_EQ(fileBytes(copyPath(*window)), before) << "\"Создать\"";
    // No raster.bmp in the copy shows that the copy was written before the job made its raster.
    EXPECT_FALSE(QFileInfo::exists(window->autosave().store()->folder() + QStringLiteral("/raster.bmp")))
        << "the copy was made before the raster";
}

TEST_F(RecoveryTest, RestoreBringsTheDesignBackUnsavedUnderItsOwnFile)
{
    const QString original = dir.filePath(QStringLiteral("печать.v80"));
    // Seal size 38 with the file's name, the time and a raster, left as a crashed run would leave
    // them.
    const QByteArray design = windowMadeDesign(38);
    const QImage raster = sampleRaster();
    leaveCopy(design, raster, original);

    auto window = makeWindow(3600 * 1000);
    answers = {RecoveryAnswer::Restore};
    // offerRecovery returns true here, where the copy is restored.
    ASSERT_TRUE(offerRecovery(*window, root()));
    ASSERT_EQ(questions.size(), 1u);
    // The question gives the copy's time as dd.mm.yyyy hh:mm and just the file's name, not its
    // path.
    static const QRegularExpression text(QStringLiteral(
        "^Восстановить несохранённый макет \\(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d, печать\\.v80\\)\\?$"));
    EXPECT_TRUE(text.match(questions[0]).hasMatch()) << questions[0].toStdString();
    EXPECT_TRUE(catcher.errors.empty());

    EXPECT_EQ(writeParameters(window->document()), design) << "byte for byte";
    EXPECT_EQ(window->creationPage()->raster().image(), raster);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->fileName(), original);
    // [*] in the title is where Qt shows the modified mark.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("печать.v80[*]")));
    // The leftover went once this run had a copy of its own.
    EXPECT_TRUE(takeRecoveryLeftovers(root()).empty());
    EXPECT_TRUE(copyIsCurrent(*window));

    // Ctrl+S writes the file the design came from, without asking where.
    chosenFile.clear();
    // chosenFile is empty, so a save through the chooser would get no name; the design must still
    // reach the original file.
    window->N1Click();
    EXPECT_EQ(fileBytes(original), design);
    EXPECT_FALSE(window->isWindowModified());
    // Once the design is saved, the copy folder is gone.
    EXPECT_TRUE(rootEntries().isEmpty()) << rootEntries().join(u' ').toStdString();
}

TEST_F(RecoveryTest, EachOtherAnswerDoesWhatItSays)
{
    const QByteArray design = windowMadeDesign(36);
    const struct {
        const char *name;
        std::deque<RecoveryAnswer> answers;
        size_t asked;
        bool kept;
    } cases[] = {
        {"later", {RecoveryAnswer::Later}, 1, true},
        {"folder, then later", {RecoveryAnswer::OpenFolder, RecoveryAnswer::Later}, 2, true},
        {"discard", {RecoveryAnswer::Discard}, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The copy has no file name, so the question names the design "Без имени".
        const QString folder = leaveCopy(design, QImage(), QString());
        auto window = makeWindow(3600 * 1000);
        const QByteArray start = writeParameters(window->document());
        questions.clear();
        catcher.opened.clear();
        answers = c.answers;
        // offerRecovery returns false when nothing was restored.
        EXPECT_FALSE(offerRecovery(*window, root()));
        ASSERT_EQ(questions.size(), c.asked);
        EXPECT_TRUE(questions[0].contains(QStringLiteral(", Без имени)?"))) << questions[0].toStdString();
        EXPECT_EQ(writeParameters(window->document()), start);
        EXPECT_FALSE(window->isWindowModified());
        if (c.asked == 2) {
            ASSERT_EQ(catcher.opened.size(), 1u);
            // The folder is opened as a local file URL, which the catcher records.
            EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(folder));
        }
        EXPECT_EQ(QFileInfo::exists(folder), c.kept);
        // A kept copy stays a leftover for a later start; a discarded one does not.
        EXPECT_EQ(takeRecoveryLeftovers(root()).size(), c.kept ? 1u : 0u);
        window.reset();
        QDir(root()).removeRecursively();
    }
}

TEST_F(RecoveryTest, ADamagedCopyIsRefusedAndKept)
{
    QImage notSquare(10, 20, SealRaster::Format);
    notSquare.fill(Qt::white);
    const struct {
        const char *name;
        QByteArray design;
        QImage raster;
        const char *said;
    } cases[] = {
        {"design", QByteArray("not a design"), QImage(), "Копия макета повреждена"},
        {"raster", writeParameters(SealDocument()), notSquare, "Рисунок печати в копии повреждён"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = [&] {
            RecoveryStore crashed(root());
            // Written straight through a store, so the damage reaches the copy as given.
            EXPECT_TRUE(crashed.save({c.design, c.raster.isNull() ? QByteArray() : writeBmp(c.raster), QString(),
                                      QDateTime::currentDateTime()},
                                     true));
            return crashed.folder();
        }();
        auto window = makeWindow(3600 * 1000);
        const QByteArray start = writeParameters(window->document());
        catcher.errors.clear();
        answers = {RecoveryAnswer::Restore};
        // Restore is chosen but fails: one error that starts with the kind of damage and names the
        // folder where the copy stays.
        EXPECT_FALSE(offerRecovery(*window, root()));
        ASSERT_EQ(catcher.errors.size(), 1u);
        EXPECT_TRUE(catcher.errors[0].startsWith(QString::fromUtf8(c.said))) << catcher.errors[0].toStdString();
        EXPECT_TRUE(catcher.errors[0].contains(QDir::toNativeSeparators(folder))) << "says where it is kept";
        EXPECT_EQ(writeParameters(window->document()), start);
        EXPECT_FALSE(window->isWindowModified());
        // The damaged copy is still there to be taken.
        EXPECT_EQ(takeRecoveryLeftovers(root()).size(), 1u);
        window.reset();
        QDir(root()).removeRecursively();
    }
}

// A window in a process of its own (tests/gui/main/helper), changed and left waiting.
struct HelperRun {
    QProcess process;
    QString expected; // the design it holds, written by the helper
    // Whether the helper also makes a raster, which its copy must then hold too.
    bool raster = false;

    bool start(const QTemporaryDir &dir, const QString &design, double sealSizeMm, const QString &expectedPath,
               bool withRaster)
    {
        expected = expectedPath;
        raster = withRaster;
        // The helper gets the design file or "-" for none, the seal size to set, where to write
        // the design it holds, and "raster" when it should make one.
        QStringList args{design.isEmpty() ? QStringLiteral("-") : design, QString::number(sealSizeMm), expected};
        if (withRaster)
            args << QStringLiteral("raster");
        // The program's own settings from its environment, all inside the test's folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("VELUNOR_AUTOSAVE_MS"), QStringLiteral("100"));
        process.setProcessEnvironment(environment);
        // The helper's error output goes to the test's own, so its failures show in the log.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // VELUNOR_RECOVERY_HELPER is the helper's path, given as a macro when the test is built.
        process.start(QStringLiteral(VELUNOR_RECOVERY_HELPER), args);
        return process.waitForStarted(30000);
    }
    QString folder(const QString &root) const
    {
        // A run's folder name starts with its process id and a dash; any count but one gives an
        // empty result.
        const QStringList own =
            QDir(root).entryList({QStringLiteral("%1-*").arg(process.processId())}, QDir::Dirs | QDir::NoDotAndDotDot);
        return own.size() == 1 ? QDir(root).filePath(own[0]) : QString();
    }
    // Its recovery copy holds what its window holds.
    bool copied(const QString &root) const
    {
        const QString dir = folder(root);
        if (dir.isEmpty() || !QFileInfo::exists(expected))
            return false;
        // The copy matches when its design, and its raster if any, equal what the helper wrote at
        // expected and at expected + ".bmp".
        return fileBytes(dir + QStringLiteral("/design.v80")) == fileBytes(expected) &&
               (!raster ||
                fileBytes(dir + QStringLiteral("/raster.bmp")) == fileBytes(expected + QStringLiteral(".bmp")));
    }
    void waitForCopy(const QString &root)
    {
        // Up to 120 s for the copy; the wait also ends if the helper exits, and the next check
        // then fails with its exit code.
        ASSERT_TRUE(QTest::qWaitFor([&] { return copied(root) || process.state() == QProcess::NotRunning; }, 120000));
        ASSERT_EQ(process.state(), QProcess::Running) << "the helper ended with " << process.exitCode();
    }
    void crash()
    {
        process.kill(); // SIGKILL: nothing is tidied away
        process.waitForFinished(30000);
    }
};

TEST_F(RecoveryTest, AKilledWindowsDesignIsOfferedAndRestoredByteForByte)
{
    const QString original = dir.filePath(QStringLiteral("печать.v80"));
    ASSERT_TRUE(saveParameterFile(SealDocument(), original));
    HelperRun run;
    // The helper opens the saved file, sets seal size 47 and makes a raster, and is killed once
    // its copy matches.
    ASSERT_TRUE(run.start(dir, original, 47, dir.filePath(QStringLiteral("expected.v80")), true));
    run.waitForCopy(root());
    run.crash();

    auto window = makeWindow(3600 * 1000);
    answers = {RecoveryAnswer::Restore};
    // The next window finds the killed run's copy and restores it.
    ASSERT_TRUE(offerRecovery(*window, root()));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral(", печать.v80)?"))) << questions[0].toStdString();
    const QByteArray expected = fileBytes(run.expected);
    EXPECT_EQ(writeParameters(window->document()), expected) << "byte for byte";
    EXPECT_EQ(window->document().sealSizeMm, 47);
    const std::optional<QImage> raster = readBmp(fileBytes(run.expected + QStringLiteral(".bmp")));
    ASSERT_TRUE(raster);
    EXPECT_EQ(window->creationPage()->raster().image(), *raster);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->fileName(), original);
    EXPECT_TRUE(catcher.errors.empty());

    window->N1Click();
    // Saving writes the restored design to the original file and clears the copies.
    EXPECT_EQ(fileBytes(original), expected);
    EXPECT_TRUE(rootEntries().isEmpty()) << rootEntries().join(u' ').toStdString();
}

TEST_F(RecoveryTest, TwoRunsNeverTakeEachOthersCopies)
{
    HelperRun first, second;
    // Two live helpers with seal sizes 41 and 42 and no design file.
    ASSERT_TRUE(first.start(dir, QString(), 41, dir.filePath(QStringLiteral("first.v80")), false));
    ASSERT_TRUE(second.start(dir, QString(), 42, dir.filePath(QStringLiteral("second.v80")), false));
    first.waitForCopy(root());
    second.waitForCopy(root());
    // Each run has its own folder under the same root.
    EXPECT_NE(first.folder(root()), second.folder(root()));
    // Copies of running processes are not taken as leftovers.
    EXPECT_TRUE(takeRecoveryLeftovers(root()).empty()) << "both runs are alive";

    first.crash();
    {
        auto window = makeWindow(3600 * 1000);
        // With no answers queued, the question is answered Later, so nothing is restored and the
        // copy stays.
        EXPECT_FALSE(offerRecovery(*window, root()));
        ASSERT_EQ(questions.size(), 1u) << "only the ended run's copy";
        auto leftovers = takeRecoveryLeftovers(root());
        ASSERT_EQ(leftovers.size(), 1u);
        RecoveryCopy copy;
        ASSERT_TRUE(leftovers[0]->read(&copy));
        // The single leftover holds the killed first run's design.
        EXPECT_EQ(copy.design, fileBytes(first.expected));
    }
    // After the first window is gone, the live second run's copy still matches.
    EXPECT_TRUE(second.copied(root())) << "the live run's copy is untouched";

    second.crash();
    // With both runs ended, two leftovers are found: the first's, kept by Later, and the second's.
    EXPECT_EQ(takeRecoveryLeftovers(root()).size(), 2u);
}

} // namespace
