#pragma once
// Page "Форма": the outline editor "Макет формы", the frame "Параметры рамки" and the
// sub-picture "Подрисунок".

#include "widgets/documentview.h"

#include <QWidget>

namespace velunor {

class DocumentHost;
class FramePanel;
class OutlineEditorPanel;
class SubPictureGroup;

class ShapePage : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit ShapePage(DocumentHost &host, QWidget *parent = nullptr);
    void showDocument() override;

    FramePanel *framePanel() const { return m_frame; }
    OutlineEditorPanel *outlinePanel() const { return m_outline; }
    SubPictureGroup *subPictureGroup() const { return m_subPicture; }

private:
    DocumentHost &m_host;
    OutlineEditorPanel *m_outline = nullptr;
    FramePanel *m_frame;
    SubPictureGroup *m_subPicture;
};

} // namespace velunor
