#pragma once
// Quiet validation of a numeric edit field, one behaviour for every number the user types.
// While typing, a text that is not (yet) a number is allowed: the field gets a red frame, its
// window is told what is wrong (FieldStatusEvent) and the design keeps the last valid value,
// because the field's handler reads it with readNumber, which fails without a word. A valid
// text applies at once. Enter or leaving the field shows the stored value again. A typed number
// outside the field's range, or one its limit would change ("-5" where nothing negative is
// stored), is wrong like any other text and said so with the range, as a design file holding
// it is refused: nothing is rounded or clamped without a word. (A zero on its way to "0,3" is
// not marked until the field is left.) Numbers set from elsewhere go through the limit.
// Both decimal separators are read; numbers are shown with the locale's. Up/Down and the mouse
// wheel press the field's arrows. The spin boxes below behave the same way.

#include "document/fieldranges.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QObject>
#include <QSpinBox>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace velunor {

class UpDown;

class NumberField : public QObject {
    Q_OBJECT
public:
    enum class Kind { Real, Integer };
    // The value stored for a typed one; shown when the field is left.
    using Limit = std::function<double(double)>;

    // Gives field the behaviour once; a second call only adds the arrows or changes the kind.
    static NumberField *attach(QLineEdit *field, Kind kind, UpDown *arrows = nullptr);
    // The behaviour of field, or nullptr.
    static NumberField *of(const QLineEdit *field);

    void setLimit(Limit limit) { m_limit = std::move(limit); }
    // The usual limit: nothing below minimum ("minimum 1" for counts, 0 for lengths).
    static Limit atLeast(double minimum);
    double limited(double value) const { return m_limit ? m_limit(value) : value; }

    // The stored field the text goes to, a row of fieldranges.h, and for an element of an
    // array the function that says which (from 0, as the row's label counts). A number outside
    // the row's range (after the limit, or as typed for a whole number the user types) is wrong
    // like a text that is no number, and the status bar says so in the words a design file
    // holding it gets.
    NumberField *setStoredField(const char *field, std::function<int()> index = nullptr);
    // The same for a field whose number is stored changed (a radius typed negative): problem
    // says what is wrong with a number, empty when nothing is.
    NumberField *setRangeProblem(std::function<QString(double)> problem);
    // The message for a number outside the stored field's range; empty when it is inside or
    // the field has no range. typed: the number as the user typed it (while the field has the
    // focus), not as the limit would store it.
    QString rangeMessage(double value) const;
    QString rangeMessage(double value, bool typed) const;
    // Is value stored? Inside the stored field's range and, typed, not one the limit would
    // change: such a number is refused like one outside the range, never changed quietly.
    bool accepts(double value, bool typed) const;

    bool isValid() const { return m_valid; }
    // Does text hold what the field stores? (A number, for a whole-number field one typed
    // within its limit.)
    bool holdsNumber(const QString &text) const;
    bool holdsNumber(const QString &text, bool typed) const;
    Kind kind() const { return m_kind; }
    QLineEdit *field() const { return m_field; }

    // The field's text was set with its signals blocked (a design shown again): that text is
    // the stored value now.
    static void shownSilently(QLineEdit *field);
    // A stored text as the field shows it: a decimal number with the locale's separator (a file
    // may hold "0.2" where a Russian window shows "0,2"); any other text as it is.
    static QString shownText(const QLineEdit *field, const QString &stored);

    // What the status bar says about a field that does not hold a number, and about a
    // whole-number field that does not hold a whole number its limit accepts.
    static QString invalidMessage();
    static QString wholeNumberMessage();
    // Is text one of the two, or a range message a field gave? (The window takes away only a
    // field's own hint.)
    static bool isInvalidMessage(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberField(QLineEdit *field, Kind kind);
    void check();
    // Shows the stored value; byUser (Enter, leaving) also puts the number in the program's
    // own spelling, or puts the stored value back for a typed number the field refuses.
    void settle(bool byUser);
    void step(int direction);
    void report(const QString &text);
    QString message(bool typed) const;
    std::optional<double> numberIn(const QString &text) const;
    // Is text a number that typing may still turn valid ("0," on the way to "0,3")?
    bool onTheWay(const QString &text) const;

    QLineEdit *m_field;
    Kind m_kind;
    UpDown *m_arrows = nullptr;
    Limit m_limit;
    std::function<QString(double)> m_rangeProblem;
    QString m_lastValid;
    bool m_valid = true;
    int m_wheelRest = 0;
};

// A whole number in a spin box: any text may be typed. A text that is not a whole number within
// the range gets the red frame and the status hint and changes nothing; Enter or leaving the
// field shows the value again.
class WholeNumberBox : public QSpinBox {
    Q_OBJECT
public:
    explicit WholeNumberBox(QWidget *parent = nullptr);
    bool isValid() const { return m_valid; }

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    void check();
    bool m_valid = true;
};

// A decimal number in a spin box: either separator may be typed and becomes the locale's; a
// text that is not a number within the range is shown as in WholeNumberBox.
class DecimalBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DecimalBox(QWidget *parent = nullptr);
    bool isValid() const { return m_valid; }

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;

private:
    void check();
    bool m_valid = true;
};

// Sent to a field's window when the field's entry turns invalid (text says what is wrong) and
// when it is valid again (empty text).
class FieldStatusEvent : public QEvent {
public:
    explicit FieldStatusEvent(const QString &text) : QEvent(eventType()), m_text(text) {}
    static QEvent::Type eventType();
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace velunor
