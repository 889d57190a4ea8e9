#include "app/centrepage.h"

#include "app/documenthost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velunor {

CentrePage::CentrePage(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CentrePage"));
    auto *text = new QGroupBox(QStringLiteral("Строки в центре печати"), this);
    auto *editor = new QTextEdit(text);
    editor->setObjectName(QStringLiteral("editorc"));
    editor->setLineWrapMode(QTextEdit::NoWrap);
    auto *textLayout = new QVBoxLayout(text);
    textLayout->addWidget(editor);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(text);
}

void CentrePage::showDocument() {}

} // namespace velunor
