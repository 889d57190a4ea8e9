// The numeric field as the user types into it: no message box ever, a red frame and a status
// hint while the text is not a number, the last valid value kept, limits shown on leaving.
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "messagecatcher.h"
#include "widgets/controlbinder.h"
#include "widgets/fieldtext.h"
#include "widgets/numberfield.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace velunor;

namespace {

// A window that keeps what its fields report, as the main window's status bar does.
class StatusWindow : public QWidget {
public:
    QString status;
    int reports = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == FieldStatusEvent::eventType()) {
            status = static_cast<FieldStatusEvent *>(e)->text();
            ++reports;
            return true;
        }
        return QWidget::event(e);
    }
};

struct NumberFieldTest : ::testing::Test {
    test::MessageCatcher catcher;
    SealDocument doc;
    QString boundText; // a stored field text, as long-lived as the fields bound to it
    StatusWindow window;
    QLineEdit *field = nullptr;
    QLineEdit *other = nullptr;
    UpDown *arrows = nullptr;
    double stored = 0.2;
    int stores = 0;

    // A field like "мм на пт": one-tenth arrows, nothing at or below zero.
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        auto *layout = new QVBoxLayout(&window);
        field = new QLineEdit(QStringLiteral("0.2"), &window);
        other = new QLineEdit(&window);
        arrows = new UpDown(QStringLiteral("arrows"), &window);
        layout->addWidget(field);
        layout->addWidget(arrows);
        layout->addWidget(other);
        attachStepper(arrows, field, StepperKind::Incr2, doc);
        NumberField::attach(field, NumberField::Kind::Real)->setLimit([](double v) { return v <= 0 ? 0.1 : v; });
        QObject::connect(field, &QLineEdit::textChanged, field, [this] {
            if (const std::optional<double> v = readNumber(field)) {
                stored = *v;
                ++stores;
            }
        });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void retype(const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    void leave()
    {
        other->setFocus();
        QTest::qWaitFor([this] { return !field->hasFocus(); });
    }
    bool red() const { return !NumberField::of(field)->isValid() && !field->styleSheet().isEmpty(); }
};

TEST_F(NumberFieldTest, TypingNeverOpensAMessageAndKeepsTheLastValidValue)
{
    // The field's limit would make a number at or below zero 0.1: typed, such a number is
    // refused with the nearest possible value named, never changed without a word.
    const QString refused = QStringLiteral("ближайшее возможное значение — 0.1");
    struct Case {
        const char *typed;
        bool redWhileTyping;
        double stored;     // what the design holds after typing
        const char *shown; // the field's text after leaving it
        bool refusedSaid;  // the status bar says why after leaving (nothing was marked before)
    };
    const Case cases[] = {
        {"-5", true, 0.2, "0.2", false},   // negative: marked while typing, the stored value back
        {"", true, 0.2, "0.2", false},     // an emptied field keeps the last value and gets it back
        {"-", true, 0.2, "0.2", false},    // a sign alone is not yet a number
        {"0.", false, 0.2, "0.2", true},   // a zero on its way to "0.3", left as it is
        {"0.3", false, 0.3, "0.3", false}, // below 1: not rewritten while typing
        {"1,5", false, 1.5, "1.5", false}, // the other decimal separator
        {"1,5x", true, 1.5, "1.5", false}, // "1,5" was the last number on the way
    };
    for (const Case &c : cases) {
        field->setText(QStringLiteral("0.2"));
        stored = 0.2;
        retype(QString::fromLatin1(c.typed));
        EXPECT_EQ(red(), c.redWhileTyping) << c.typed;
        if (!c.redWhileTyping)
            EXPECT_EQ(window.status, QString()) << c.typed;
        else if (parseNumber(field->text()))
            EXPECT_TRUE(window.status.endsWith(refused)) << c.typed << ": " << window.status.toStdString();
        else
            EXPECT_EQ(window.status, NumberField::invalidMessage()) << c.typed;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "nothing is rewritten while typing: " << c.typed;
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
        leave();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
        EXPECT_FALSE(red()) << c.typed;
        if (c.refusedSaid)
            EXPECT_TRUE(window.status.endsWith(refused)) << c.typed << ": " << window.status.toStdString();
        else
            EXPECT_EQ(window.status, QString()) << c.typed;
        window.status.clear();
        field->setFocus();
    }
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(NumberFieldTest, TypingZeroPointThreeStepByStepNeverBreaks)
{
    // The old rule rewrote "0" to "0.1" at once, so the next key made "0.1." or "0.13".
    retype(QStringLiteral("0"));
    EXPECT_FALSE(red()) << "a zero on its way to a number is not marked";
    EXPECT_DOUBLE_EQ(stored, 0.2) << "nor stored";
    QTest::keyClicks(field, QStringLiteral(".3"));
    EXPECT_EQ(field->text(), QStringLiteral("0.3"));
    EXPECT_DOUBLE_EQ(stored, 0.3);
}

TEST_F(NumberFieldTest, RussianLocaleTakesBothSeparatorsAndShowsItsOwn)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (const char *typed : {"0.35", "0,35"}) {
        retype(QString::fromLatin1(typed));
        EXPECT_FALSE(red()) << typed;
        EXPECT_DOUBLE_EQ(stored, 0.35) << typed;
        leave();
        EXPECT_EQ(field->text(), QStringLiteral("0,35")) << typed;
        field->setFocus();
    }
}

TEST_F(NumberFieldTest, EnterPutsTheStoredValueBack)
{
    retype(QStringLiteral("abc"));
    ASSERT_TRUE(red());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("0.2"));
    EXPECT_FALSE(red());
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(NumberFieldTest, UpDownKeysAndTheWheelPressTheArrows)
{
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), QStringLiteral("0.3"));
    EXPECT_DOUBLE_EQ(stored, 0.3);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(stored, 0.1);

    const QPoint centre = field->rect().center();
    QWheelEvent up(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &up);
    EXPECT_DOUBLE_EQ(stored, 0.2);
    // Half a notch (a touch pad) waits for the other half.
    QWheelEvent half(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &half);
    EXPECT_DOUBLE_EQ(stored, 0.2);
    QApplication::sendEvent(field, &half);
    EXPECT_DOUBLE_EQ(stored, 0.1);

    // On a text that is not a number the keys change nothing.
    retype(QStringLiteral("x"));
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(stored, 0.1);
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(NumberFieldTest, ArrowFieldHoldsAWholeNumberAndStepsItsPosition)
{
    auto *count = new QLineEdit(&window);
    auto *countArrows = new UpDown(QStringLiteral("countArrows"), &window);
    countArrows->setRange(1, 10);
    countArrows->setAssociate(count);
    count->setText(QStringLiteral("3"));
    count->show();
    count->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([count] { return count->hasFocus(); }));
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(count->text(), QStringLiteral("4"));
    EXPECT_EQ(countArrows->position(), 4);
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("2.5"));
    EXPECT_FALSE(NumberField::of(count)->isValid()) << "a count is a whole number";
    EXPECT_EQ(window.status, NumberField::wholeNumberMessage());
}

TEST_F(NumberFieldTest, WholeNumberFieldRoundsOrClampsNothingWithoutAWord)
{
    // A size field like "Размер": 1 to 1638, read by its handler with readInteger.
    auto *size = new QLineEdit(QStringLiteral("12"), &window);
    NumberField::attach(size, NumberField::Kind::Integer)->setLimit([](double v) {
        return std::clamp(v, 1.0, 1638.0);
    });
    int storedSize = 12;
    QObject::connect(size, &QLineEdit::textChanged, size, [&] {
        if (const std::optional<int> v = readInteger(size))
            storedSize = *v;
    });
    size->show();
    struct Case {
        const char *typed;
        bool valid;
        int stored;        // the last whole number on the way
        const char *shown; // after leaving
    };
    const Case cases[] = {
        {"-5", false, 12, "12"},   // used to become 1 on leaving
        {"0,3", false, 12, "12"},  // used to become 3 in a spin box
        {"40,5", false, 40, "40"}, // used to become 40 without a word; now "40," is wrong
        {"4.5", false, 4, "4"},    {"0", false, 12, "12"}, {"2000", false, 200, "200"}, // above the limit
        {"40", true, 40, "40"},    {" 7 ", true, 7, "7"},
    };
    for (const Case &c : cases) {
        size->setText(QStringLiteral("12"));
        storedSize = 12;
        size->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([size] { return size->hasFocus(); }));
        size->selectAll();
        QTest::keyClicks(size, QString::fromLatin1(c.typed));
        EXPECT_EQ(NumberField::of(size)->isValid(), c.valid) << c.typed;
        EXPECT_EQ(size->styleSheet().isEmpty(), c.valid) << c.typed << ": the red frame";
        EXPECT_EQ(window.status, c.valid ? QString() : NumberField::wholeNumberMessage()) << c.typed;
        EXPECT_EQ(storedSize, c.stored) << c.typed;
        leave();
        EXPECT_EQ(size->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(storedSize, c.stored) << c.typed;
        EXPECT_TRUE(NumberField::of(size)->isValid()) << c.typed;
    }
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(NumberFieldTest, WholeNumberSpinBoxTakesAnyTextAndChangesNothingUntilItIsRight)
{
    // "Размер формы в мм": 1 to 200, at 40 (which "40,5" and "405" pass on the way).
    auto *box = new WholeNumberBox(&window);
    box->setRange(1, 200);
    box->setValue(40);
    box->show();
    QList<int> values;
    QObject::connect(box, &QSpinBox::valueChanged, box, [&](int v) { values << v; });
    auto *text = box->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    for (const char *typed : {"-5", "0,3", "40,5", "405", "x"}) {
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        EXPECT_EQ(text->text(), QString::fromLatin1(typed)) << "no key is swallowed";
        EXPECT_FALSE(box->isValid()) << typed;
        EXPECT_FALSE(box->styleSheet().isEmpty()) << typed << ": the red frame";
        EXPECT_EQ(window.status, NumberField::wholeNumberMessage()) << typed;
        EXPECT_EQ(box->value(), 40) << typed;
        leave();
        EXPECT_EQ(box->value(), 40) << typed;
        EXPECT_EQ(text->text(), QStringLiteral("40")) << typed;
        EXPECT_TRUE(box->isValid()) << typed;
        EXPECT_EQ(window.status, QString()) << typed;
    }
    EXPECT_EQ(values, (QList<int>{4, 40, 4, 40})) << "only the whole numbers typed on the way to \"40,5\" and \"405\"";

    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("120"));
    EXPECT_EQ(box->value(), 120);
    EXPECT_TRUE(box->isValid());
}

TEST_F(NumberFieldTest, DecimalSpinBoxTakesEitherSeparatorAndShowsTheLocales)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto *box = new DecimalBox(&window); // a check window's "мм" field
    box->setLocale(QLocale());           // the program sets the default before its first window
    box->setDecimals(2);
    box->setRange(0.01, 10);
    box->setValue(0.5);
    box->show();
    auto *text = box->findChild<QLineEdit *>();
    for (const char *typed : {"3,5", "3.5"}) {
        box->setValue(0.5);
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(box->value(), 3.5) << typed;
        EXPECT_TRUE(box->isValid()) << typed;
        EXPECT_EQ(text->text(), QStringLiteral("3,5")) << typed;
        leave();
        EXPECT_EQ(text->text(), QStringLiteral("3,50")) << typed;
    }
    // What does not fit is shown as wrong, not cut short.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12"));
    EXPECT_FALSE(box->isValid());
    EXPECT_EQ(window.status, NumberField::invalidMessage());
    EXPECT_DOUBLE_EQ(box->value(), 1) << "the value typed on the way, nothing after it";
    leave();
    EXPECT_DOUBLE_EQ(box->value(), 1);
}

TEST_F(NumberFieldTest, DecimalFieldShowsTheLocalesSeparatorForEitherTyped)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (const char *typed : {"3,5", "3.5"}) {
        retype(QString::fromLatin1(typed));
        EXPECT_FALSE(red()) << typed;
        EXPECT_DOUBLE_EQ(stored, 3.5) << typed;
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), QStringLiteral("3,5")) << typed;
    }
}

// A design file may hold "7.5" where the Russian window shows "7,5": the field shows the locale's
// separator and the stored text stays as the file had it until the user types.
TEST_F(NumberFieldTest, AStoredDecimalIsShownWithTheLocalesSeparator)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    boundText = QStringLiteral("7.5");
    ControlBinder binder;
    binder.text(field, boundText);
    binder.text(other, boundText);
    binder.showAll();
    EXPECT_EQ(field->text(), QStringLiteral("7,5"));
    EXPECT_EQ(other->text(), QStringLiteral("7.5")) << "a field that holds no number is shown as stored";
    EXPECT_EQ(boundText, QStringLiteral("7.5"));
    EXPECT_FALSE(red());
    for (const char *kept : {"7,5", "abc", ""})
        EXPECT_EQ(NumberField::shownText(field, QString::fromLatin1(kept)), QString::fromLatin1(kept)) << kept;
}

} // namespace
