#include "widgets/reflowpair.h"

#include <QBoxLayout>
#include <algorithm>

namespace velunor {

ReflowPair::ReflowPair(QWidget *first, QWidget *second, int firstStretch, Qt::Alignment firstAlignment, QWidget *parent)
    : QWidget(parent), m_first(first), m_second(second)
{
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The least size comes from minimumSizeHint() below, not from the current arrangement, or the
    // pair could never become narrow enough to turn.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_layout->addWidget(first, firstStretch, firstAlignment);
    m_layout->addWidget(second, 0, Qt::AlignLeft);
    // Room neither pane takes stays after them, not between them.
    if (firstStretch == 0)
        m_layout->addStretch(1);
}

bool ReflowPair::isSideBySide() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

int ReflowPair::sideBySideWidth() const
{
    return m_first->minimumSizeHint().width() + m_layout->spacing() + m_second->minimumSizeHint().width();
}

QSize ReflowPair::minimumSizeHint() const
{
    const QSize a = m_first->minimumSizeHint(), b = m_second->minimumSizeHint();
    const int height =
        isSideBySide() ? std::max(a.height(), b.height()) : a.height() + m_layout->spacing() + b.height();
    return {std::max(a.width(), b.width()), height};
}

QSize ReflowPair::sizeHint() const
{
    const QSize a = m_first->sizeHint(), b = m_second->sizeHint();
    return {a.width() + m_layout->spacing() + b.width(), std::max(a.height(), b.height())};
}

void ReflowPair::resizeEvent(QResizeEvent *event)
{
    const auto wanted = width() >= sideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (wanted != m_layout->direction()) {
        m_layout->setDirection(wanted);
        // The height the page needs has changed with the arrangement.
        updateGeometry();
    }
    QWidget::resizeEvent(event);
}

} // namespace velunor
