#include "widgets/numberfield.h"

#include "document/numbertext.h"
#include "widgets/updown.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {
const QString InvalidFrame = QStringLiteral("QLineEdit { border: 2px solid #d40000; border-radius: 2px; }");

QString withDecimalPoint(QString text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    for (const QString &separator : {QStringLiteral("."), QStringLiteral(",")}) {
        if (separator != point)
            text.replace(separator, point);
    }
    return text;
}

void reportStatus(QWidget *field, const QString &text)
{
    FieldStatusEvent event(text);
    QCoreApplication::sendEvent(field->window(), &event);
}

const QString InvalidBoxFrame = QStringLiteral("QAbstractSpinBox { border: 2px solid #d40000; border-radius: 2px; }");

void showValidity(QAbstractSpinBox *box, bool &valid, bool now, const QString &message)
{
    if (now != valid) {
        valid = now;
        // The style sheet draws a flatter box: its height is kept, so that nothing below moves.
        if (!now && box->isVisible())
            box->setMinimumHeight(std::max(box->minimumHeight(), box->height()));
        box->setStyleSheet(now ? QString() : InvalidBoxFrame);
        reportStatus(box, now ? QString() : message);
    } else if (!now && box->hasFocus()) {
        reportStatus(box, message); // typing on in an invalid field keeps the hint in view
    }
}

// Every text may be typed into a spin box; only what the box accepts as it is is taken.
QValidator::State typedFreely(QValidator::State state)
{
    return state == QValidator::Acceptable ? QValidator::Acceptable : QValidator::Intermediate;
}
} // namespace

QEvent::Type FieldStatusEvent::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

QString NumberField::invalidMessage()
{
    return QStringLiteral("Введите число");
}

QString NumberField::wholeNumberMessage()
{
    return QStringLiteral("Введите целое число");
}

namespace {
// The last range message a field gave, so the window knows it for a field's own hint.
QString &lastRangeMessage()
{
    static QString text;
    return text;
}
} // namespace

bool NumberField::isInvalidMessage(const QString &text)
{
    return text == invalidMessage() || text == wholeNumberMessage() || (!text.isEmpty() && text == lastRangeMessage());
}

NumberField *NumberField::setStoredField(const char *field, std::function<int()> index)
{
    const StoredRange *row = storedRange(field);
    Q_ASSERT(row);
    m_rangeProblem = [row, index = std::move(index)](double v) {
        return row->range.contains(v) ? QString()
                                      : outOfRangeMessage(rangeLabel(*row, index ? index() : -1), v, row->range);
    };
    return this;
}

NumberField *NumberField::setRangeProblem(std::function<QString(double)> problem)
{
    m_rangeProblem = std::move(problem);
    return this;
}

QString NumberField::rangeMessage(double value) const
{
    return rangeMessage(value, m_field->hasFocus());
}

QString NumberField::rangeMessage(double value, bool typed) const
{
    // A number set from elsewhere (a design shown, the arrows) is stored through the limit. A
    // typed one is stored as it is or not at all: a design file holding "-5" where nothing
    // negative is stored is refused, and so is the same number typed.
    // Past the range the limit changes nothing, so the number said is the one typed.
    return m_rangeProblem ? m_rangeProblem(typed ? value : limited(value)) : QString();
}

bool NumberField::accepts(double value, bool typed) const
{
    return rangeMessage(value, typed).isEmpty() && (!typed || limited(value) == value);
}

std::optional<double> NumberField::numberIn(const QString &text) const
{
    return m_kind == Kind::Integer ? std::optional<double>(parseInteger(text)) : parseNumber(text);
}

QString NumberField::message(bool typed) const
{
    if (const std::optional<double> value = numberIn(m_field->text())) {
        QString text = rangeMessage(*value, typed);
        // A typed number the limit alone would change (a field with no stored range).
        if (text.isEmpty() && m_kind == Kind::Real && typed && limited(*value) != *value)
            text = QStringLiteral("Здесь не может быть %1; ближайшее возможное значение — %2")
                       .arg(m_field->text().trimmed(), withDecimalPoint(formatNumber(limited(*value)), QLocale()));
        if (!text.isEmpty()) {
            lastRangeMessage() = text;
            return text;
        }
    }
    return m_kind == Kind::Integer ? wholeNumberMessage() : invalidMessage();
}

NumberField::Limit NumberField::atLeast(double minimum)
{
    return [minimum](double v) { return v < minimum ? minimum : v; };
}

NumberField *NumberField::attach(QLineEdit *field, Kind kind, UpDown *arrows)
{
    NumberField *behaviour = of(field);
    if (!behaviour)
        behaviour = new NumberField(field, kind);
    behaviour->m_kind = kind;
    if (arrows)
        behaviour->m_arrows = arrows;
    return behaviour;
}

NumberField *NumberField::of(const QLineEdit *field)
{
    return field ? field->findChild<NumberField *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

NumberField::NumberField(QLineEdit *field, Kind kind) : QObject(field), m_field(field), m_kind(kind)
{
    if (holdsNumber(field->text()))
        m_lastValid = field->text();
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &NumberField::check);
}

bool NumberField::holdsNumber(const QString &text) const
{
    return holdsNumber(text, m_field->hasFocus());
}

bool NumberField::holdsNumber(const QString &text, bool typed) const
{
    const std::optional<double> value = numberIn(text);
    return value && accepts(*value, typed);
}

bool NumberField::onTheWay(const QString &text) const
{
    // "0", "0," and "0,00" are how "0,3" and "0,005" begin: not yet wrong where zero is.
    const std::optional<double> value = m_kind == Kind::Real ? parseNumber(text) : std::nullopt;
    return value && *value == 0 && !text.trimmed().startsWith(QLatin1Char('-'));
}

void NumberField::shownSilently(QLineEdit *field)
{
    NumberField *behaviour = of(field);
    if (!behaviour || !behaviour->holdsNumber(field->text()))
        return;
    behaviour->m_lastValid = field->text();
    if (!behaviour->m_valid) {
        behaviour->m_valid = true;
        field->setStyleSheet(QString());
        behaviour->report(QString());
    }
}

QString NumberField::shownText(const QLineEdit *field, const QString &stored)
{
    const NumberField *behaviour = of(field);
    if (!behaviour || behaviour->m_kind != Kind::Real || !parseNumber(stored))
        return stored;
    return withDecimalPoint(stored, QLocale());
}

void NumberField::check()
{
    const bool typed = m_field->hasFocus();
    const bool holds = holdsNumber(m_field->text(), typed);
    if (holds)
        m_lastValid = m_field->text();
    // A number on its way to a valid one is stored by nobody but shown without the red frame.
    const bool valid = holds || (typed && onTheWay(m_field->text()));
    if (valid == m_valid) {
        if (!valid)
            report(message(typed)); // typing on in an invalid field keeps the hint in view
        else if (!typed)
            settle(false);
        return;
    }
    m_valid = valid;
    m_field->setStyleSheet(valid ? QString() : InvalidFrame);
    report(valid ? QString() : message(typed));
    // A text set from elsewhere (arrows, code) while the user is not in the field is settled
    // at once; only typing waits for Enter or leaving.
    if (!m_field->hasFocus())
        settle(false);
}

void NumberField::report(const QString &text)
{
    reportStatus(m_field, text);
}

void NumberField::settle(bool byUser)
{
    // Leaving the field (or Enter) judges the text as typed, whatever the focus is by then.
    if (!m_valid || (byUser && !holdsNumber(m_field->text(), true))) {
        // Nothing valid was ever shown (an empty field from the start): leave it as it is.
        if (m_lastValid.isEmpty())
            return;
        // A zero left on its way to a number was not marked while typing: the stored value
        // comes back and the status bar says why, as it would for a design file holding it.
        const QString refused = byUser && m_valid ? message(true) : QString();
        m_field->setText(m_lastValid);
        if (!refused.isEmpty())
            report(refused);
        if (!byUser || !m_valid)
            return;
    }
    // The stored value in the program's own spelling: "0." and "1,5" become "0" and "1.5".
    const double typed =
        m_kind == Kind::Integer ? double(*parseInteger(m_field->text())) : *parseNumber(m_field->text());
    const double stored = limited(typed);
    const QString shown = m_kind == Kind::Integer ? formatInteger(std::llround(stored)) : formatNumber(stored);
    if (shown != m_field->text() && (stored != typed || byUser))
        m_field->setText(shown);
}

void NumberField::step(int direction)
{
    if (m_arrows) {
        m_arrows->step(direction);
        return;
    }
    if (m_kind != Kind::Integer)
        return;
    const std::optional<int> now = parseInteger(m_valid ? m_field->text() : m_lastValid);
    if (now)
        m_field->setText(formatInteger(std::llround(limited(double(*now) + direction))));
}

bool NumberField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_valid)
            m_lastValid = m_field->text();
        break;
    case QEvent::FocusOut:
        settle(true);
        break;
    case QEvent::ShortcutOverride: {
        // Undo and redo belong to the whole design (which holds this field's edits too), not
        // to the field's own text history.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Before the key changes it, a number in the field is what the design holds, even if
        // it was put there silently.
        if (m_valid && holdsNumber(m_field->text()))
            m_lastValid = m_field->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            settle(true);
        } else if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !m_field->isReadOnly()) {
            step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
        break;
    }
    case QEvent::Wheel: {
        if (m_field->isReadOnly() || !m_field->isEnabled())
            break;
        // A notched wheel sends 120 per notch, a touch pad less at a time.
        m_wheelRest += static_cast<QWheelEvent *>(event)->angleDelta().y();
        while (std::abs(m_wheelRest) >= 120) {
            const int direction = m_wheelRest > 0 ? +1 : -1;
            m_wheelRest -= direction * 120;
            step(direction);
        }
        return true;
    }
    default:
        break;
    }
    return false;
}

WholeNumberBox::WholeNumberBox(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &WholeNumberBox::check);
    // The box puts its value back with the text's signals blocked.
    connect(this, &QSpinBox::editingFinished, this, &WholeNumberBox::check);
    connect(this, &QSpinBox::valueChanged, this, &WholeNumberBox::check);
}

QValidator::State WholeNumberBox::validate(QString &input, int &pos) const
{
    // The spin box would read "0,3" as 03 where a comma groups digits: no separator is taken.
    for (const QString &separator : {QStringLiteral(","), QStringLiteral("."), locale().groupSeparator()}) {
        if (!separator.isEmpty() && input.contains(separator))
            return QValidator::Intermediate;
    }
    return typedFreely(QSpinBox::validate(input, pos));
}

void WholeNumberBox::fixup(QString &input) const
{
    // Nothing is made of a wrong text ("0,3" is not 3): leaving the box puts its value back.
    Q_UNUSED(input);
}

void WholeNumberBox::check()
{
    QString text = lineEdit()->displayText();
    int pos = lineEdit()->cursorPosition();
    showValidity(this, m_valid, validate(text, pos) == QValidator::Acceptable, NumberField::wholeNumberMessage());
}

DecimalBox::DecimalBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &DecimalBox::check);
    connect(this, &QDoubleSpinBox::editingFinished, this, &DecimalBox::check);
    connect(this, &QDoubleSpinBox::valueChanged, this, &DecimalBox::check);
}

QValidator::State DecimalBox::validate(QString &input, int &pos) const
{
    // The separator typed is replaced in the field itself, so that it shows the locale's.
    input = withDecimalPoint(input, locale());
    return typedFreely(QDoubleSpinBox::validate(input, pos));
}

double DecimalBox::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(withDecimalPoint(text, locale()));
}

void DecimalBox::fixup(QString &input) const
{
    Q_UNUSED(input); // as in WholeNumberBox
}

void DecimalBox::check()
{
    QString text = lineEdit()->displayText();
    int pos = lineEdit()->cursorPosition();
    showValidity(this, m_valid, validate(text, pos) == QValidator::Acceptable, NumberField::invalidMessage());
}

} // namespace velunor
