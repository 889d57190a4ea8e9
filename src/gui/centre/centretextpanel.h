#pragma once
// The centre-text part of the page "Центр": the editor "Строки в центре печати" (editorc) with
// its font controls, and the block's character width and height in percent and its character
// and line intervals.

#include "widgets/documentview.h"

#include <QWidget>

namespace velunor {

class FontControls;
class LabeledEdit;
class SealTextEdit;
class UpDown;
struct SealDocument;

class CentreTextPanel : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CentreTextPanel(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    SealTextEdit *editorc() const { return m_editor; }
    FontControls *fontControls() const { return m_font; }

signals:
    void changed();
    void statusMessage(const QString &text);

private:
    void percentChanged(LabeledEdit *field, int32_t &value);
    void intervalChanged(LabeledEdit *field, double &value);

    SealDocument &m_doc;
    SealTextEdit *m_editor;
    FontControls *m_font;
    bool m_syncing = false;
    LabeledEdit *m_width;
    LabeledEdit *m_height;
    LabeledEdit *m_charSpacing;
    LabeledEdit *m_lineSpacing;
    UpDown *m_widthArrows;
    UpDown *m_heightArrows;
};

} // namespace velunor
