#pragma once
// The main window of the seal designer.

#include "document/sealdocument.h"

#include <QMainWindow>

namespace velunor {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    SealDocument &document() { return m_document; }

private:
    SealDocument m_document;
};

} // namespace velunor
