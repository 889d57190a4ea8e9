#include "gui/strings/ringtextpanel.h"

#include "document/sealdocument.h"
#include "widgets/fontcontrols.h"
#include "widgets/sealtextedit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

namespace {
QGroupBox *editorGroup(const QString &title, SealTextEdit *editor, QToolButton *clear, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(clear);
    layout->addLayout(bar);
    layout->addWidget(editor, 1);
    editor->setParent(group);
    clear->setParent(group);
    return group;
}

QToolButton *clearButton(const char *name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("Очистить"));
    b->setToolTip(QStringLiteral("Удалить весь текст этого редактора"));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}
} // namespace

RingTextPanel::RingTextPanel(SealDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("RingTextPanel"));
    m_editor1 = new SealTextEdit(QStringLiteral("Editor1"), doc, doc.topText, this);
    m_editor2 = new SealTextEdit(QStringLiteral("Editor2"), doc, doc.bottomText, this);
    m_font = new FontControls(
        RingFontControlNames, ringFontControlSlots(doc), doc, [this] { return activeEditor(); }, this);
    m_clearTop = clearButton("SpeedButton9", this);
    m_clearBottom = clearButton("SpeedButton10", this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_font);
    layout->addWidget(editorGroup(QStringLiteral("Верхние строки"), m_editor1, m_clearTop, this), 1);
    layout->addWidget(editorGroup(QStringLiteral("Нижние строки"), m_editor2, m_clearBottom, this), 1);

    for (SealTextEdit *editor : {m_editor1, m_editor2}) {
        connect(editor, &SealTextEdit::changed, this, &RingTextPanel::changed);
        connect(editor, &QTextEdit::cursorPositionChanged, m_font, &FontControls::refreshFromSelection);
        connect(editor, &QTextEdit::selectionChanged, m_font, &FontControls::refreshFromSelection);
    }
    connect(m_editor1, &SealTextEdit::entered, this, [this] { entered(1); });
    connect(m_editor2, &SealTextEdit::entered, this, [this] { entered(2); });
    connect(m_font, &FontControls::changed, this, &RingTextPanel::changed);
    connect(m_clearTop, &QToolButton::clicked, m_editor1, &SealTextEdit::clearText);
    connect(m_clearBottom, &QToolButton::clicked, m_editor2, &SealTextEdit::clearText);
}

SealTextEdit *RingTextPanel::activeEditor() const
{
    return m_doc.activeLineEditor == 2 ? m_editor2 : m_editor1;
}

void RingTextPanel::entered(int editor)
{
    m_doc.activeLineEditor = uint8_t(editor);
    m_font->refreshFromSelection();
}

void RingTextPanel::showDocument()
{
    m_editor1->attach();
    m_editor2->attach();
    m_font->showDocument();
}

} // namespace velunor
