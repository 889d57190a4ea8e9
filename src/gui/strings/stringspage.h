#pragma once
// Page "Строки": the two rich-text editors of the ring text and their font controls.

#include "widgets/documentview.h"

#include <QWidget>

namespace velunor {

class DocumentHost;
class RingTextPanel;

class StringsPage : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit StringsPage(DocumentHost &host, QWidget *parent = nullptr);
    void showDocument() override;

    RingTextPanel *ringTextPanel() const { return m_ring; }

private:
    RingTextPanel *m_ring;
};

} // namespace velunor
