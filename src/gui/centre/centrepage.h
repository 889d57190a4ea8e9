#pragma once
// Page "Центр":  the centre text editor and the centre pictures.

#include "widgets/documentview.h"

#include <QWidget>

namespace velunor {

class CentrePicturePanel;
class CentreTextPanel;
class DocumentHost;

class CentrePage : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CentrePage(DocumentHost &host, QWidget *parent = nullptr);
    void showDocument() override;

    CentreTextPanel *centreTextPanel() const { return m_text; }
    CentrePicturePanel *centrePicturePanel() const { return m_pictures; }

private:
    CentreTextPanel *m_text;
    CentrePicturePanel *m_pictures;
};

} // namespace velunor
