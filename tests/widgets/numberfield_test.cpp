// The numeric field as the user types into it: no message box ever, a red frame and a status
// hint while the text is not a number, the last valid value kept, limits shown on leaving.
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "messagecatcher.h"
#include "widgets/fieldtext.h"
#include "widgets/numberfield.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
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
    struct Case {
        const char *typed;
        bool redWhileTyping;
        double stored;     // what the design holds after typing
        const char *shown; // the field's text after leaving it
    };
    const Case cases[] = {
        {"-5", false, 0.1, "0.1"},  // negative: stored by the field's rule, shown on leaving
        {"", true, 0.2, "0.2"},     // an emptied field keeps the last value and gets it back
        {"-", true, 0.2, "0.2"},    // a sign alone is not yet a number
        {"0.", false, 0.1, "0.1"},  // a number being typed
        {"0.3", false, 0.3, "0.3"}, // below 1: not rewritten while typing
        {"1,5", false, 1.5, "1.5"}, // the other decimal separator
        {"1,5x", true, 1.5, "1.5"}, // "1,5" was the last number on the way
    };
    for (const Case &c : cases) {
        field->setText(QStringLiteral("0.2"));
        stored = 0.2;
        retype(QString::fromLatin1(c.typed));
        EXPECT_EQ(red(), c.redWhileTyping) << c.typed;
        EXPECT_EQ(window.status, c.redWhileTyping ? NumberField::invalidMessage() : QString()) << c.typed;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "nothing is rewritten while typing: " << c.typed;
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
        leave();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
        EXPECT_FALSE(red()) << c.typed;
        EXPECT_EQ(window.status, QString()) << c.typed;
        field->setFocus();
    }
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(NumberFieldTest, TypingZeroPointThreeStepByStepNeverBreaks)
{
    // The old rule rewrote "0" to "0.1" at once, so the next key made "0.1." or "0.13".
    retype(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(stored, 0.1);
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
    EXPECT_EQ(window.status, NumberField::invalidMessage());
}

} // namespace
