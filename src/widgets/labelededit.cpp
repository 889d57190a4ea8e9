#include "widgets/labelededit.h"

#include <QLabel>

namespace velunor {

LabeledEdit::LabeledEdit(const QString &name, const QString &caption, QWidget *parent)
    : QLineEdit(parent), m_label(new QLabel(caption, parent))
{
    setObjectName(name);
    m_label->setObjectName(name + QStringLiteral("Label"));
    m_label->setBuddy(this);
}

void LabeledEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    m_label->setVisible(visible);
}

} // namespace velunor
