#pragma once
// Page "Создание и редактирование":  creating the seal raster, editing, printing and export.

#include "app/documentview.h"

#include <QWidget>

namespace velunor {

class DocumentHost;

class CreationPage : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CreationPage(DocumentHost &host, QWidget *parent = nullptr);
    void showDocument() override;

private:
    DocumentHost &m_host;
};

} // namespace velunor
