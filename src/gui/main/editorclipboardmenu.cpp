#include "gui/main/editorclipboardmenu.h"

#include "document/sealdocument.h"
#include "widgets/sealtextedit.h"

namespace velunor {

EditorClipboardMenu::EditorClipboardMenu(SealDocument &doc, SealTextEdit *editor1, SealTextEdit *editor2,
                                         SealTextEdit *editorc, QWidget *parent)
    : QMenu(parent), m_doc(doc), m_editor1(editor1), m_editor2(editor2), m_editorc(editorc)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char *name, const QString &text) {
        QAction *a = addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_cut = item("N4", QStringLiteral("Вырезать"));
    m_copy = item("N11", QStringLiteral("Копировать"));
    m_paste = item("N12", QStringLiteral("Вставить"));
    connect(m_cut, &QAction::triggered, this, [this] { target()->cut(); });
    connect(m_copy, &QAction::triggered, this, [this] { target()->copy(); });
    connect(m_paste, &QAction::triggered, this, [this] { target()->paste(); });

    for (SealTextEdit *editor : {editor1, editor2, editorc}) {
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this,
                [this, editor](const QPoint &pos) { popup(editor->viewport()->mapToGlobal(pos)); });
    }
}

SealTextEdit *EditorClipboardMenu::target() const
{
    if (m_usesCentreEditor)
        return m_editorc;
    return m_doc.activeLineEditor == 2 ? m_editor2 : m_editor1;
}

} // namespace velunor
