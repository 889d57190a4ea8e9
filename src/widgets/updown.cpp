#include "widgets/updown.h"

#include "document/numbertext.h"
#include "widgets/numberfield.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace velunor {

namespace {
constexpr int MinPosition = std::numeric_limits<int16_t>::min();
constexpr int MaxPosition = std::numeric_limits<int16_t>::max();

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(18, 12);
    b->setIconSize(QSize(7, 7));
    return b;
}
} // namespace

UpDown::UpDown(const QString &name, QWidget *parent)
    : QWidget(parent), m_up(arrowButton(Qt::UpArrow, this)), m_down(arrowButton(Qt::DownArrow, this))
{
    setObjectName(name);
    m_up->setObjectName(name + QStringLiteral("Up"));
    m_down->setObjectName(name + QStringLiteral("Down"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

int UpDown::clamp(int v) const
{
    return std::clamp(v, m_min, m_max);
}

void UpDown::setRange(int minimum, int maximum)
{
    m_min = std::clamp(minimum, MinPosition, MaxPosition);
    m_max = std::clamp(maximum, m_min, MaxPosition);
    m_position = clamp(m_position);
}

void UpDown::setPosition(int position)
{
    m_position = clamp(position);
    if (m_associate)
        m_associate->setText(formatInteger(m_position));
    emit positionChanged(m_position);
}

void UpDown::restorePosition(int position)
{
    m_position = clamp(position);
}

int UpDown::position() const
{
    if (m_associate) {
        if (const std::optional<int> typed = parseInteger(m_associate->text()))
            return clamp(*typed);
    }
    return m_position;
}

void UpDown::setAssociate(QLineEdit *field)
{
    m_associate = field;
    // The field holds the position: a whole number, stepped by these arrows from the keyboard.
    if (field)
        NumberField::attach(field, NumberField::Kind::Integer, this);
}

void UpDown::step(int direction)
{
    const int before = position();
    m_position = clamp(before + direction);
    if (m_associate && (m_position != before || parseInteger(m_associate->text()) != m_position))
        m_associate->setText(formatInteger(m_position));
    if (m_position != before)
        emit positionChanged(m_position);
    emit clicked(direction);
}

} // namespace velunor
