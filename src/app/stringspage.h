#pragma once
// Page "Строки":  the two rich-text editors of the ring text and their font controls.

#include "app/documentview.h"

#include <QWidget>

namespace velunor {

class DocumentHost;

class StringsPage : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit StringsPage(DocumentHost &host, QWidget *parent = nullptr);
    void showDocument() override;

private:
    DocumentHost &m_host;
};

} // namespace velunor
