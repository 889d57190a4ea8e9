#pragma once
// Content of the page "Строки": the editors of the ring text — "Верхние строки" (Editor1) and
// "Нижние строки" (Editor2), line n of each being ring line n — with their font controls and
// the "Очистить" buttons. The font controls act on the editor last entered (activeLineEditor).

#include "widgets/documentview.h"

#include <QWidget>

class QToolButton;

namespace velunor {

class FontControls;
class SealTextEdit;
struct SealDocument;

class RingTextPanel : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit RingTextPanel(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    SealTextEdit *editor1() const { return m_editor1; }
    SealTextEdit *editor2() const { return m_editor2; }
    // Editor1 or Editor2 by activeLineEditor.
    SealTextEdit *activeEditor() const;
    FontControls *fontControls() const { return m_font; }
    QToolButton *clearTopButton() const { return m_clearTop; }
    QToolButton *clearBottomButton() const { return m_clearBottom; }

signals:
    // Text, attributes or "мм на пт" changed: the preview needs redrawing.
    void changed();

private:
    void entered(int editor);

    SealDocument &m_doc;
    SealTextEdit *m_editor1;
    SealTextEdit *m_editor2;
    FontControls *m_font;
    QToolButton *m_clearTop;
    QToolButton *m_clearBottom;
};

} // namespace velunor
