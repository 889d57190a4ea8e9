#include "app/stringspage.h"

#include "app/documenthost.h"

#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velunor {

namespace {
QGroupBox *editorGroup(const QString &title, const QString &editorName, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *editor = new QTextEdit(group);
    editor->setObjectName(editorName);
    editor->setLineWrapMode(QTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(editor);
    return group;
}
} // namespace

StringsPage::StringsPage(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("StringsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editorGroup(QStringLiteral("Верхние строки"), QStringLiteral("Editor1"), this));
    layout->addWidget(editorGroup(QStringLiteral("Нижние строки"), QStringLiteral("Editor2"), this));
}

void StringsPage::showDocument() {}

} // namespace velunor
