// The window's one history: picture edits and field edits are undone in the order they were
// made, the menu says what the next undo takes back, undo shows where the change was made; and
// every file written names itself in the status bar.
#include "gui/creation/creationpage.h"
#include "gui/creation/printgroup.h"
#include "gui/creation/wordinsertion.h"
#include "gui/main/checkwindow.h"
#include "gui/main/edithistory.h"
#include "gui/main/exportdialog.h"
#include "gui/main/mainwindow.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Two images count as equal only if their pixel formats, sizes and whole byte buffers match. The
// buffers include any padding at the end of each scan line, so a restored picture that merely
// looks the same but differs in one stored byte still fails.
bool sameBytes(const QImage &a, const QImage &b)
{
    return a.format() == b.format() && a.size() == b.size() &&
           std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits(), b.constBits() + b.sizeInBytes());
}

// The catcher is declared before the window, so it is built first and destroyed last and sees
// messages from the window's whole life. The temporary folder is removed with its contents when
// the fixture is destroyed, so each test writes its files into a fresh folder.
struct WindowHistoryTest : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    CreationPage *page = nullptr;
    QTemporaryDir dir;

    void SetUp() override
    {
        // Fixing the default locale to C keeps locale-dependent number handling the same on every
        // machine, so the decimal texts typed below, such as "1.25", mean the same everywhere.
        QLocale::setDefault(QLocale::c());
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15, false, 0});
        window->show();
        // The window is made active and waited for because the tests send key clicks and move
        // focus. If activation never happens, set-up fails here rather than leaving later keys to
        // go nowhere.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        page = window->creationPage();
        // The page is taken from the window only after it is shown. Its job gets the long test
        // wait, which the tests rely on when they read the picture right after the click that
        // started the work.
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
    }
    void TearDown() override
    {
        // Any job still running gets up to a minute before the window goes. The save-file chooser
        // and shell opener hooks that a test may have set are then given empty functions, so the
        // next test starts without them.
        page->job().waitForFinished(60000);
        setSaveFileChooser({});
        setShellOpener({});
    }

    // A missing name is recorded as a test failure that carries the name, but null is still
    // returned to the caller.
    template <typename T = QWidget> T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    int creationTab() const { return window->notebook()->indexOf(page); }
    // Events are processed so the page switch takes effect before the next step looks at the
    // window.
    void showPage(int index)
    {
        window->notebook()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // The user clicks into a field, replaces its text key by key and leaves with Tab.
    void type(const char *name, const QString &text)
    {
        auto *field = child<QLineEdit>(name);
        field->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        // Select-all followed by Backspace removes whatever text was there, so the typed text
        // replaces it instead of being added to it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Tab moves the focus away, which is the user leaving the field. Processing events
        // afterwards lets the resulting change reach the document and the history before the
        // caller checks them.
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void click(const char *name)
    {
        QTest::mouseClick(child<QToolButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Builds the picture that the picture edits work on. Because ASSERT_TRUE sits in a void
    // helper, a failure ends only this helper, and the calling test carries on with a failure
    // recorded.
    void create()
    {
        showPage(creationTab());
        type("Edit13", QStringLiteral("250"));
        click("SpeedButton3");
        ASSERT_TRUE(page->raster().created());
    }
    QString undoText() const { return child<QAction>("UndoItem")->text(); }
    QString redoText() const { return child<QAction>("RedoItem")->text(); }
    // A widget that lacks the property reads as false, so an unmarked widget and one that was
    // never marked look the same.
    bool marked(const char *name) const { return child(name)->property("historyMarked").toBool(); }
};

TEST_F(WindowHistoryTest, UndoOfAPictureEditRestoresItByteForByteAndShowsItsPage)
{
    create();
    type("Edit14", QStringLiteral("30"));
    const QImage before = page->raster().image();
    click("SpeedButton30"); // "Повернуть"
    const QImage rotated = page->raster().image();
    // The rotation must change the bytes, or the undo check below would pass without undoing
    // anything.
    ASSERT_FALSE(sameBytes(rotated, before));

    // Page 0 is shown first so the undo starts from another page. The check that the creation tab
    // is current afterwards then shows that the undo brought it forward.
    showPage(0);
    // Ctrl+Z is sent to the window rather than to a field, so the window-wide shortcut is what
    // performs the undo.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(sameBytes(page->raster().image(), before));
    EXPECT_EQ(window->notebook()->currentIndex(), creationTab());
    EXPECT_TRUE(marked("Image5"));
    auto *mark = child("Image5")->findChild<QWidget *>(QStringLiteral("historyMark"));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    // The mark is a child widget of Image5, and its geometry must equal the view's whole rect.
    EXPECT_EQ(mark->geometry(), child("Image5")->rect()) << "the whole view is marked";
    // Gone after a moment.
    QTRY_VERIFY_WITH_TIMEOUT(!marked("Image5") && !child("Image5")->findChild<QWidget *>(QStringLiteral("historyMark")),
                             3000);

    showPage(0);
    // Ctrl+Shift+Z is the redo, again started from page 0, and must give back exactly the rotated
    // bytes.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(sameBytes(page->raster().image(), rotated));
    EXPECT_EQ(window->notebook()->currentIndex(), creationTab());
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(WindowHistoryTest, FieldEditThenPictureEditAreUndoneInOrder)
{
    create();
    const QImage created = page->raster().image();
    // The indent from before the field edit is kept, because the second undo must bring it back.
    const double indent = window->document().ringLine(1).topIndentMm;
    showPage(1);
    type("LabeledEdit1", QStringLiteral("1.25"));
    ASSERT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, 1.25);
    showPage(creationTab());
    click("SpeedButton34"); // "Негатив"
    ASSERT_FALSE(sameBytes(page->raster().image(), created));
    EXPECT_EQ(undoText(), QStringLiteral("&Отменить: негатив"));

    // The last step is taken back first: only the negative goes, and the field edit made earlier
    // stays.
    click("UndoButton");
    EXPECT_TRUE(sameBytes(page->raster().image(), created));
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, 1.25) << "only the picture went back";
    EXPECT_EQ(undoText(), QStringLiteral("&Отменить: отступ сверху"));
    EXPECT_EQ(redoText(), QStringLiteral("&Повторить: негатив"));

    click("UndoButton");
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, indent);
    EXPECT_TRUE(sameBytes(page->raster().image(), created));
    // Undoing a field edit brings that field's page forward and marks the field itself.
    EXPECT_EQ(window->notebook()->currentIndex(), 1) << "the field's page comes forward";
    EXPECT_TRUE(marked("LabeledEdit1"));
    EXPECT_EQ(redoText(), QStringLiteral("&Повторить: отступ сверху"));

    // The two redos replay the field edit and then the picture edit. The creation tab ends current
    // because the picture edit is the later of the two.
    child<QAction>("RedoItem")->trigger();
    child<QAction>("RedoItem")->trigger();
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, 1.25);
    EXPECT_FALSE(sameBytes(page->raster().image(), created));
    EXPECT_EQ(window->notebook()->currentIndex(), creationTab());
}

// Each way of changing the design names its step in "Правка"; with nothing to undo or redo the
// items read as plain as ever.
TEST_F(WindowHistoryTest, MenuSaysWhatTheNextUndoTakesBack)
{
    // Before any change, both items read without a step name.
    EXPECT_EQ(undoText(), QStringLiteral("&Отменить"));
    EXPECT_EQ(redoText(), QStringLiteral("&Повторить"));
    create();
    // The label "what" names the case in the trace, "change" performs the edit, and "name" is the
    // step name expected after "&Отменить: ".
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *name;
    };
    // All cases run in turn on one history, so each change is stacked on the ones before it. The
    // two undos at the end of the test depend on this order.
    const Case cases[] = {
        {"field", [this] { showPage(1), type("LabeledEdit2", QStringLiteral("0.5")); }, "отступ снизу"},
        {"mirror", [this] { showPage(creationTab()), click("SpeedButton40"); }, "зеркальное отражение"},
        {"ink colour", [this] { window->setInkColour(0x0000FF), QCoreApplication::processEvents(); }, "цвет краски"},
        {"rotation", [this] { type("Edit14", QStringLiteral("10")), click("SpeedButton30"); }, "поворот рисунка"},
        {"picture drag",
         [this] {
             // The centre picture is chosen before it is dragged, and events are then processed so
             // the drag is recorded before the menu is read.
             window->chooseElement({SealElementKind::CentrePicture, 1, -1});
             window->dragPicture(1, QPointF(1.5, 0));
             QCoreApplication::processEvents();
         },
         "перемещение рисунка"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(undoText(), QStringLiteral("&Отменить: ") + QString::fromUtf8(c.name));
    }
    // The same ink again changes nothing; the name does not stick to the next change.
    window->setInkColour(0x0000FF);
    QCoreApplication::processEvents();
    type("LabeledEdit2", QStringLiteral("0.7"));
    EXPECT_EQ(undoText(), QStringLiteral("&Отменить: отступ снизу"));
    // The two undos take back the 0.7 field edit and then the picture drag. Redo then names the
    // drag, the step undone last, and undo names the rotation before it.
    child<QAction>("UndoItem")->trigger();
    child<QAction>("UndoItem")->trigger();
    EXPECT_EQ(redoText(), QStringLiteral("&Повторить: перемещение рисунка"));
    EXPECT_EQ(undoText(), QStringLiteral("&Отменить: поворот рисунка"));
}

// Every file the user asks for ends with the status bar naming it and offering its folder.
TEST_F(WindowHistoryTest, StatusBarNamesEveryWrittenFile)
{
    create();
    // The shell opener always answers true, so a written document counts as opened without
    // starting any other program.
    setShellOpener([](const QUrl &) { return true; }); // the document "opens"
    struct Case {
        const char *what;
        const char *file;
        std::function<void(const QString &path)> write;
    };
    const Case cases[] = {
        {"picture", "seal.bmp",
         [this](const QString &path) {
             // The chooser reports the 16-bit bitmap filter and the target path, as if the user
             // had picked that file type and name.
             setSaveFileChooser([path](const QString &, QString *filter) {
                 *filter = QStringLiteral("Bitmap 16 bit (*.bmp)");
                 return path;
             });
             click("SpeedButton37"); // "Сохранить рисунок печати"
         }},
        {"PDF sheet", "sheet.pdf",
         [this](const QString &path) {
             setSaveFileChooser([path](const QString &, QString *) { return path; });
             showPage(creationTab());
             click("printToPdfButton");
         }},
        {"export", "export.svg",
         [this](const QString &path) {
             // The dialog is modal: it is answered once it is up.
             QTimer::singleShot(0, [path] {
                 // The dialog is found as the active modal widget. ASSERT_TRUE inside the lambda
                 // returns only from the lambda.
                 auto *dialog = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
                 ASSERT_TRUE(dialog);
                 dialog->setFileName(path);
                 // Either accept or reject closes the dialog, so the modal loop started by the
                 // trigger below always ends and the trigger returns.
                 if (dialog->confirm())
                     dialog->accept();
                 else
                     dialog->reject();
             });
             // The trigger opens the modal dialog. The zero-delay timer fires inside that dialog's
             // event loop and answers it.
             child<QAction>("exportAction")->trigger();
         }},
        {"word-processor document", nullptr,
         [this](const QString &folder) { SpeedButton42Click(*page, window->document(), folder); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The status is cleared first so that a message left by an earlier case cannot satisfy
        // this one.
        window->setStatusText(QString());
        // A case without a file name gets the folder, and the name of its written file is taken
        // only from the status text.
        const QString target = c.file ? dir.filePath(QLatin1String(c.file)) : dir.path();
        c.write(target);
        ASSERT_TRUE(page->job().waitForFinished(60000));
        QCoreApplication::processEvents();
        const QString status = window->statusText();
        EXPECT_TRUE(status.startsWith(QStringLiteral("Записан файл «"))) << status.toStdString();
        // The path is the text between the first « and the » after it. For example, "Записан файл
        // «/t/seal.bmp»" gives "/t/seal.bmp".
        const QString written = status.section(QStringLiteral("«"), 1).section(QStringLiteral("»"), 0, 0);
        EXPECT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        // The file name is compared only when the case named one; the folder case is checked only
        // for the file's existence.
        if (c.file)
            EXPECT_EQ(QFileInfo(written).fileName(), QLatin1String(c.file));
        EXPECT_TRUE(child("showInFolderButton")->isVisible());
    }
    EXPECT_TRUE(catcher.errors.empty());
}

// The check runs in the background; asked again while it runs, the new check replaces it and
// its findings are the ones shown.
TEST_F(WindowHistoryTest, CheckAskedForAgainWhileItRunsIsReplaced)
{
    child<QAction>("CheckDesign")->trigger();
    CheckWindow *check = window->checkWindow();
    ASSERT_TRUE(check);
    auto *summary = check->findChild<QLabel *>(QStringLiteral("CheckSummary"));
    // The first check must still be running here. Otherwise the second click would start a check
    // after the first had ended instead of replacing a running one.
    ASSERT_TRUE(check->job().running()) << "the first check did not wait in the window";
    EXPECT_EQ(summary->text(), QStringLiteral("Идёт проверка…"));
    // The click comes while the first job runs, and the summary at once reports the restart.
    QTest::mouseClick(check->findChild<QPushButton *>(QStringLiteral("CheckButton")), Qt::LeftButton);
    EXPECT_EQ(summary->text(), QStringLiteral("Проверка начинается заново…"));
    // The test waits up to a minute for the job to stop and for its result to be drawn, before the
    // final summary and picture are read.
    QTRY_VERIFY_WITH_TIMEOUT(!check->job().running() && check->result().drawn, 60000);
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Замечани"))) << summary->text().toStdString();
    EXPECT_FALSE(check->view()->pixmap().isNull());
}

} // namespace

// A file dialog's last key (a file name and Enter) is followed at once by the dialog's end, which
// moves the focus while its fields are being destroyed: the step the key started must not look at
// them then (it did, and the program fell over when a PDF was chosen to be stamped).
TEST_F(WindowHistoryTest, ChoosingAFileByKeysInAFileDialogKeepsTheWindow)
{
    const QString file = dir.filePath(QStringLiteral("x.pdf"));
    // An empty x.pdf is created so that the dialog has an existing file to choose.
    QFile(file).open(QIODevice::WriteOnly);
    // After 300 ms the timer types the full path into the dialog's file-name field and presses
    // Return. It does nothing if no modal dialog with that field is up.
    QTimer::singleShot(300, [file] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *name = modal ? modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name)
            return;
        name->setFocus();
        QTest::keyClicks(name, file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // DontUseNativeDialog makes the dialog a Qt widget with a "fileNameEdit" field that the timer
    // can find and type into.
    const QString chosen =
        QFileDialog::getOpenFileName(window.get(), QStringLiteral("PDF"), dir.path(), QStringLiteral("PDF (*.pdf)"),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    // Events are processed once the dialog has returned, so any step started by the Return key
    // runs after the dialog's widgets are gone.
    QCoreApplication::processEvents();
    // The chosen path and the created file are compared as QFileInfo objects rather than as plain
    // strings.
    EXPECT_EQ(QFileInfo(chosen), QFileInfo(file));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(undoText(), QStringLiteral("&Отменить")) << "the dialog's keys change nothing of the design";
}
