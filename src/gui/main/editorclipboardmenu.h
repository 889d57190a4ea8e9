#pragma once
// The pop-up menu of the three editors, "Вырезать", "Копировать", "Вставить". It serves the
// line editor last entered while the page "Строки" is shown and the centre editor on every
// other page, whichever editor it was opened over.

#include <QMenu>

namespace velunor {

class SealTextEdit;
struct SealDocument;

class EditorClipboardMenu : public QMenu {
    Q_OBJECT
public:
    EditorClipboardMenu(SealDocument &doc, SealTextEdit *editor1, SealTextEdit *editor2, SealTextEdit *editorc,
                        QWidget *parent = nullptr);

    // The window calls this whenever the page changes.
    void setLinePageShown(bool shown) { m_usesCentreEditor = !shown; }
    bool clipboardUsesCentreEditor() const { return m_usesCentreEditor; }

    // The editor the items act on now.
    SealTextEdit *target() const;

    QAction *cutAction() const { return m_cut; }
    QAction *copyAction() const { return m_copy; }
    QAction *pasteAction() const { return m_paste; }

private:
    SealDocument &m_doc;
    SealTextEdit *m_editor1;
    SealTextEdit *m_editor2;
    SealTextEdit *m_editorc;
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    bool m_usesCentreEditor = false;
};

} // namespace velunor
