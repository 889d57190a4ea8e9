// A number outside its field's range, once in a design file opened by the window and once typed
// into the field: the file is refused and the field's text is wrong, both with the words the
// command line uses, and the design being edited stays exactly as it was.
#include "document/parameterfile.h"
#include "gui/main/mainwindow.h"
#include "mainwindowtest.h"
#include "messagecatcher.h"
#include "widgets/numberfield.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The seal view is switched off through the inherited options.
struct RangeEntryTest : test::MainWindowTest {
    // Holds the design files the tests write; QTemporaryDir removes it with the fixture.
    QTemporaryDir dir;

    RangeEntryTest() { options.showSealView = false; }
    // The design without the control state: a field's text is kept as typed, wrong or not.
    SealDocument numbers() const
    {
        // A copy of the window's design with controls reset to a default ControlState, so that two
        // snapshots compare equal whatever text the fields show.
        SealDocument d = window->document();
        d.controls = ControlState();
        return d;
    }
};

// One field: the notebook page it is on, the text typed, a setter that puts the same out-of-range
// number into a design, and the words both must give.
struct Case {
    int page;
    const char *field; // objectName of the number field
    const char *typed;
    std::function<void(SealDocument &)> store; // the same number in a design file
    const char *message;
};

} // namespace

TEST_F(RangeEntryTest, ANumberRefusedInAFileIsRefusedTypedWithTheSameWords)
{
    const Case cases[] = {
        {1, "LabeledEdit4", "100000", [](SealDocument &d) { d.ringLine(1).charWidthPercent = 100000; },
         "ширина символов в строке 1: 100000 % вне допустимых пределов: от 1 до 999 %"},
        {1, "LabeledEdit6", "0", [](SealDocument &d) { d.ringLine(1).charHeightPercent = 0; },
         "высота символов в строке 1: 0 % вне допустимых пределов: от 1 до 999 %"},
        {1, "LabeledEdit1", "-2000", [](SealDocument &d) { d.ringLine(1).topIndentMm = -2000; },
         "отступ сверху строки 1: -2000 мм вне допустимых пределов: от -1000 до 1000 мм"},
        {1, "LabeledEdit5", "1e6", [](SealDocument &d) { d.ringLine(1).underlineThicknessMm = 1e6; },
         "толщина линии подчёркивания строки 1: 1000000 мм вне допустимых пределов: от 0 до 1000 мм"},
        {1, "LabeledEdit3", "5000", [](SealDocument &d) { d.ringLine(1).offsetPercent = 5000; },
         "смещение строки 1: 5000 % вне допустимых пределов: от -1000 до 1000 %"},
        {0, "Edit11", "500", [](SealDocument &d) { d.ringMmPerPoint = 500; },
         "мм на пт строк: 500 мм вне допустимых пределов: от 0.001 до 100 мм"},
        {2, "Edit15", "0.0005", [](SealDocument &d) { d.centreMmPerPoint = 0.0005; },
         "мм на пт текста в центре: 0.0005 мм вне допустимых пределов: от 0.001 до 100 мм"},
        {2, "LabeledEdit9", "1000", [](SealDocument &d) { d.centreCharWidthPercent = 1000; },
         "ширина символов в центре: 1000 % вне допустимых пределов: от 1 до 999 %"},
        {2, "LabeledEdit17", "1001", [](SealDocument &d) { d.centreLineSpacingMm = 1001; },
         "интервал между строками в центре: 1001 мм вне допустимых пределов: от 0 до 1000 мм"},
        {2, "LabeledEdit11", "4004", [](SealDocument &d) { d.pictureWidthPercent[0] = 4004; },
         "ширина рисунка 1 в центре: 4004 % вне допустимых пределов: от 1 до 999 %"},
        {2, "LabeledEdit14", "-1e9", [](SealDocument &d) { d.pictureOffsetYMm[0] = -1e9; },
         "смещение по Y рисунка 1 в центре: -1000000000 мм вне допустимых пределов: от -1000 до 1000 мм"},
        {3, "Edit6", "5000", [](SealDocument &d) { d.semiAxisXMm = 5000; },
         "радиус X контура: 5000 мм вне допустимых пределов: от 0 до 1000 мм"},
        {3, "Edit1", "2000", [](SealDocument &d) { d.frameLine1Mm = 2000; },
         "толщина линии 1 рамки: 2000 мм вне допустимых пределов: от 0 до 1000 мм"},
        {4, "LabeledEdit20", "5000", [](SealDocument &d) { d.placeXCm = 5000; },
         "размещение по X: 5000 см вне допустимых пределов: от 0 до 1000 см"},
    };
    // Unsaved text in the current design shows that a refused file does not replace what is being
    // edited.
    window->document().topText.setPlainText(QStringLiteral("НЕ СОХРАНЁННЫЙ ТЕКСТ"));
    const SealDocument before = numbers();
    const QString path = dir.filePath(QStringLiteral("bad.v80"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const QString message = QString::fromUtf8(c.message);

        // A default design with just one number out of range, written by the normal writer, so the
        // refusal comes from the range check on reading.
        SealDocument stored;
        c.store(stored);
        ASSERT_TRUE(saveParameterFile(stored, path));
        // Cleared for each case, so the one error expected must come from this open.
        catcher.errors.clear();
        EXPECT_FALSE(window->openFile(path));
        ASSERT_EQ(catcher.errors.size(), 1u);
        // The file's message wraps the same words the field gives in the status bar, with the
        // file's name.
        EXPECT_EQ(catcher.errors.front(), QStringLiteral("В файле «bad.v80» недопустимое число: %1.").arg(message));
        EXPECT_TRUE(numbers() == before);

        // The field's page is shown so that the field is visible and can take focus.
        window->notebook()->setCurrentIndex(c.page);
        auto *field = window->findChild<QLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        // The text before typing, which leaving the field must bring back.
        const QString shown = field->text();
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        // Pasted in one go: typed key by key, each shorter number on the way is taken as it comes.
        field->selectAll();
        field->insert(QString::fromLatin1(c.typed));
        // While the bad number is in the field, the status bar gives the message and the field
        // reports itself invalid.
        EXPECT_EQ(window->statusText(), message);
        EXPECT_FALSE(NumberField::of(field)->isValid());
        EXPECT_TRUE(numbers() == before) << "nothing typed outside the range is stored";
        // Leaving the field puts back its earlier text and clears the status bar; the design stays
        // as it was.
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(window->statusText(), QString()) << "the field's own hint goes with it";
        EXPECT_TRUE(numbers() == before);
    }
    // errors was cleared before the last file was opened, so this single entry is that file's;
    // typing raised no message box.
    EXPECT_EQ(catcher.errors.size(), 1u);
}

TEST_F(RangeEntryTest, AZeroLeftInADecimalFieldIsRefusedWithTheFilesWords)
{
    // "0" is how "0,3" begins, so it is not marked while typing; left as it is, it used to be
    // stored as 0.1 without a word although a design file holding 0 is refused.
    window->notebook()->setCurrentIndex(0);
    // Edit11 is on page 0 and its range begins at 0.001, so 0 is below it.
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("Edit11"));
    ASSERT_NE(field, nullptr);
    const QString shown = field->text();
    const SealDocument before = numbers();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("0"));
    // Alone, "0" still counts as valid, being the start of a decimal.
    EXPECT_TRUE(NumberField::of(field)->isValid());
    EXPECT_TRUE(numbers() == before) << "nothing stored on the way";
    // On leaving, the zero is refused: the text reverts and the status bar gives the file's words,
    // with no message box.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->text(), shown);
    EXPECT_TRUE(numbers() == before);
    EXPECT_EQ(window->statusText(), QStringLiteral("мм на пт строк: 0 мм вне допустимых пределов: от 0.001 до 100 мм"));
    EXPECT_TRUE(catcher.errors.empty()) << "no message box";
}

TEST_F(RangeEntryTest, ANumberBroughtIntoRangeIsSaidOnceTheDesignIsShown)
{
    SealDocument stored;
    // Zero is below the sheet width's lower limit of 1 cm.
    stored.sheetWidthCm = 0;
    const QString path = dir.filePath(QStringLiteral("narrow.v80"));
    ASSERT_TRUE(saveParameterFile(stored, path));
    // Unlike the refused numbers, this file opens and the width is raised to 1.
    ASSERT_TRUE(window->openFile(path));
    EXPECT_EQ(window->document().sheetWidthCm, 1);
    EXPECT_TRUE(catcher.errors.empty());
    // The note goes to messages, not errors, and names the file, the range and the value taken.
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(
        catcher.messages.front(),
        QStringLiteral("Файл «narrow.v80»: ширина листа: 0 см вне допустимых пределов: от 1 до 1000 см, взято 1 см."));
}
