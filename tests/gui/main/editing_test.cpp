// Editing in the main window as the user does it: quiet numeric fields, undo and redo of the
// whole design, "Сохранить изменения?" before a modified design goes, Qt's texts in Russian.
#include "document/documentdump.h"
#include "document/numbertext.h"
#include "document/parameterfile.h"
#include "document/qtrussian.h"
#include "gui/main/edithistory.h"
#include "gui/main/mainwindow.h"
#include "messagecatcher.h"
#include "widgets/numberfield.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct EditingTest : ::testing::Test {
    // Collects what the window reports instead of showing it: the error texts, the number of "save
    // changes" questions, and the answer those questions get.
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;
    FileChooser previousChooser;
    // The answer of every file dialog during a test; the tests set it before the action that asks
    // for a file.
    QString chosenFile;

    void SetUp() override
    {
        // The fields are typed with a point as the decimal separator, and the expected texts use
        // one too, so the default locale is fixed to C.
        QLocale::setDefault(QLocale::c());
        // The kind of dialog and the proposed name are ignored: every file dialog returns
        // chosenFile. The chooser it replaces is kept so TearDown can put it back.
        previousChooser = setFileChooser([this](FileDialogKind, const QString &) { return chosenFile; });
        // The seal view writes what its redraws work out (the contour length) into the design;
        // these tests compare whole designs, so it stays closed (the undo tests with it open
        // are in crosspageundo_test.cpp).
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15, false});
        window->show();
        // Keyboard focus and the Ctrl shortcuts reach the fields only in the active window, so the
        // test waits until the window is active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed while the test's chooser is still installed, so any file
        // question it asks on the way out is answered with chosenFile.
        window.reset();
        setFileChooser(previousChooser);
    }

    // Reports a missing child as a test failure that names it, and still returns the null pointer.
    template <typename T = QWidget> T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void showPage(int index) { window->notebook()->setCurrentIndex(index); }
    // The user clicks into a field, replaces its text key by key and leaves with Tab.
    void type(QLineEdit *field, const QString &text, bool leave = true)
    {
        // The focus change is handled through events, so the test waits for it before typing.
        field->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        // Selecting all and pressing Backspace empties the field, so the typed text replaces the
        // old text rather than adding to it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QCoreApplication::processEvents();
        // With leave false the field keeps focus and the edit is not finished. Some tests need
        // this to check what happens while typing.
        if (leave) {
            QTest::keyClick(field, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
    }
    // A JSON dump of the whole design, so two states can be compared byte for byte.
    QByteArray dump() const { return documentToJson(window->document()); }
    const DocumentHistory &history() const { return window->editHistory().history(); }
};

TEST_F(EditingTest, InvalidEntryShowsRedFrameAndStatusButNoMessage)
{
    showPage(1);
    auto *field = child<QLineEdit>("LabeledEdit1");
    const double before = window->document().ringLine(1).topIndentMm;
    // A lone minus sign is not a number. The status line gets the hint and the field turns
    // invalid, but the design keeps its old value.
    type(field, QStringLiteral("-"), false);
    EXPECT_EQ(window->statusText(), NumberField::invalidMessage());
    EXPECT_FALSE(NumberField::of(field)->isValid());
    EXPECT_EQ(window->document().ringLine(1).topIndentMm, before);
    // The field is still focused, so "-5" is now complete. It reaches the design without leaving
    // the field.
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_EQ(window->statusText(), QString()) << "the hint goes when the text is a number";
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, -5) << "a coordinate may be negative";
    EXPECT_TRUE(catcher.errors.empty());
    // No message box may be open: a bad entry is shown only by the frame and the status text.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EditingTest, MmPerPointTakesZeroPointThreeOnBothPages)
{
    // Page 0 and page 2 each have a millimetres-per-point field, one for the ring and one for the
    // centre. After leaving, each field must still read "0.3" exactly.
    for (auto [page, name] : {std::pair{0, "Edit11"}, std::pair{2, "Edit15"}}) {
        showPage(page);
        auto *field = child<QLineEdit>(name);
        type(field, QStringLiteral("0.3"));
        EXPECT_EQ(field->text(), QStringLiteral("0.3")) << name;
    }
    EXPECT_DOUBLE_EQ(window->document().ringMmPerPoint, 0.3);
    EXPECT_DOUBLE_EQ(window->document().centreMmPerPoint, 0.3);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(EditingTest, UndoAndRedoRestoreTheDesignExactly)
{
    // dumps[0] is the starting design. Each of the four steps below appends one state, giving five
    // dumps.
    std::vector<QByteArray> dumps{dump()};
    // A field edit (one step however many keys), a shape change, a picture load, a new seal.
    showPage(1);
    type(child<QLineEdit>("LabeledEdit1"), QStringLiteral("1.25"));
    dumps.push_back(dump());
    EXPECT_EQ(history().undoCount(), 1) << "one step per field edit";
    showPage(3);
    QTest::mouseClick(child<QToolButton>("SpeedButton6"), Qt::LeftButton); // reports no change itself
    QCoreApplication::processEvents();
    dumps.push_back(dump());
    showPage(2);
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    chosenFile = dir.filePath(QStringLiteral("red.bmp"));
    ASSERT_TRUE(red.save(chosenFile));
    child<QToolButton>("SpeedButton16")->click();
    QCoreApplication::processEvents();
    dumps.push_back(dump());
    child<QToolButton>("SpeedButton41")->click(); // "Создать новую печать"
    QCoreApplication::processEvents();
    dumps.push_back(dump());
    ASSERT_EQ(catcher.errors, std::vector<QString>{});
    // Each step must change the design. Otherwise an undo comparison could pass without restoring
    // anything.
    for (size_t i = 1; i < dumps.size(); ++i)
        ASSERT_NE(dumps[i], dumps[i - 1]) << "step " << i << " changed the design";
    // Four steps give four undo entries, and the shape click counts as one of them.
    ASSERT_EQ(history().undoCount(), 4);

    // With five dumps, i runs from 3 down to 0, so each undo is checked against the state just
    // before it.
    for (int i = int(dumps.size()) - 2; i >= 0; --i) {
        child<QToolButton>("UndoButton")->click();
        EXPECT_EQ(dump(), dumps[size_t(i)]) << "undo to state " << i;
    }
    EXPECT_FALSE(child<QAction>("UndoItem")->isEnabled());
    for (size_t i = 1; i < dumps.size(); ++i) {
        child<QAction>("RedoItem")->trigger();
        EXPECT_EQ(dump(), dumps[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(child<QToolButton>("RedoButton")->isEnabled());
    // The controls show the restored design, too.
    child<QAction>("UndoItem")->trigger();
    child<QAction>("UndoItem")->trigger();
    child<QAction>("UndoItem")->trigger();
    EXPECT_EQ(child<QLineEdit>("LabeledEdit1")->text(), QStringLiteral("1.25"));
}

TEST_F(EditingTest, ShortcutsUndoAndRedoFromANumericField)
{
    showPage(1);
    auto *field = child<QLineEdit>("LabeledEdit2");
    const QByteArray start = dump();
    type(field, QStringLiteral("2.5"), false);
    // The field still has focus and its edit is not finished. Ctrl+Z discards it, and the field
    // shows the restored value as formatNumber writes it.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dump(), start);
    EXPECT_EQ(field->text(), formatNumber(window->document().ringLine(1).bottomIndentMm));
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).bottomIndentMm, 2.5);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z works as redo too, just like Ctrl+Y.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).bottomIndentMm, 2.5);
}

TEST_F(EditingTest, TitleShowsTheFileAndAStarWhenModified)
{
    EXPECT_FALSE(window->isWindowModified());
    showPage(1);
    type(child<QLineEdit>("LabeledEdit1"), QStringLiteral("0.7"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("[*]")));
    chosenFile = dir.filePath(QStringLiteral("ring"));
    // The file is given without an extension. The title check below expects ".v80" to be added
    // when saving.
    window->N1Click();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("ring.v80[*]"))) << window->windowTitle().toStdString();
    child<QAction>("UndoItem")->trigger();
    // Undoing past the saved state marks the design as modified again.
    EXPECT_TRUE(window->isWindowModified()) << "undone past the save";
}

TEST_F(EditingTest, EachAnswerToSaveChangesDoesWhatItSays)
{
    showPage(1);
    auto modify = [this](const QString &value) { type(child<QLineEdit>("LabeledEdit1"), value); };
    const QString file = dir.filePath(QStringLiteral("kept.v80"));

    // Отмена: the design stays and nothing is saved.
    modify(QStringLiteral("0.6"));
    catcher.saveAnswer = SaveAnswer::Cancel;
    // The first question. Cancel keeps the modified design in place.
    child<QAction>("N5")->trigger();
    EXPECT_EQ(catcher.saveQuestions, 1);
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, 0.6);
    QCloseEvent close;
    // Closing the window asks the second question. Cancel refuses the close, so the next trigger
    // is the third question.
    QApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(close.isAccepted()) << "the window stays open";

    // Сохранить: asks for a file (the design has none yet), then goes on.
    catcher.saveAnswer = SaveAnswer::Save;
    chosenFile = file;
    child<QAction>("N5")->trigger();
    // After Save the file is written and N5 replaces the design with a default one.
    EXPECT_EQ(catcher.saveQuestions, 3);
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, SealDocument().ringLine(1).topIndentMm);
    SealDocument saved;
    QString error;
    ASSERT_TRUE(loadParameterFile(file, saved, &error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(saved.ringLine(1).topIndentMm, 0.6);

    // Не сохранять: the new design replaces the modified one, the file keeps its content.
    modify(QStringLiteral("0.9"));
    catcher.saveAnswer = SaveAnswer::Discard;
    chosenFile = file;
    // The design was modified again, so this is the fourth question. With Discard, N3 goes on to
    // open chosenFile, and the saved 0.6 comes back.
    child<QAction>("N3")->trigger();
    EXPECT_EQ(catcher.saveQuestions, 4);
    EXPECT_DOUBLE_EQ(window->document().ringLine(1).topIndentMm, 0.6);
    EXPECT_EQ(window->fileName(), file);

    // An unmodified design is replaced without a question.
    child<QAction>("N5")->trigger();
    // The design loaded from the file is unmodified, so N5 asks nothing more.
    EXPECT_EQ(catcher.saveQuestions, 4);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(EditingTest, OpenFileReportsABadFileAndKeepsTheDesign)
{
    const QByteArray start = dump();
    const QString junk = dir.filePath(QStringLiteral("junk.v80"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a seal");
    f.close();
    // A file that cannot be read gives exactly one error. The design and the empty file name stay
    // as they were.
    EXPECT_FALSE(window->openFile(junk));
    EXPECT_EQ(catcher.errors.size(), 1u);
    EXPECT_EQ(dump(), start);
    EXPECT_TRUE(window->fileName().isEmpty());
}

TEST(QtRussian, StandardButtonsSpeakRussianWithTheTranslatorLoaded)
{
    ASSERT_TRUE(installQtRussian()) << "qt6-translations-l10n is installed by scripts/install-deps";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    // The translators installed here are removed again, so later tests in the same process get no
    // translated texts.
    for (QTranslator *t : QCoreApplication::instance()->findChildren<QTranslator *>())
        QCoreApplication::removeTranslator(t);
}

} // namespace
