#pragma once
// Page "Центр":  the centre text editor and the centre pictures.

#include "app/documentview.h"

#include <QWidget>

namespace velunor {

class DocumentHost;

class CentrePage : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CentrePage(DocumentHost &host, QWidget *parent = nullptr);
    void showDocument() override;

private:
    DocumentHost &m_host;
};

} // namespace velunor
