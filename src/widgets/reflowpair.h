#pragma once
// Two panes side by side when the width allows, the second below the first otherwise: a page
// then fits beside the seal view on a small screen without scrolling sideways, and keeps its
// usual arrangement on a large one.

#include <QWidget>

class QBoxLayout;

namespace velunor {

class ReflowPair : public QWidget {
public:
    // Side by side the first pane takes `firstStretch` of the room left over; `firstAlignment`
    // keeps it at its own size instead.
    ReflowPair(QWidget *first, QWidget *second, int firstStretch, Qt::Alignment firstAlignment,
               QWidget *parent = nullptr);

    bool isSideBySide() const;
    // As narrow as the wider pane; as tall as the arrangement the width allows.
    QSize minimumSizeHint() const override;
    // Side by side: the arrangement the page was drawn for.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int sideBySideWidth() const;

    QWidget *m_first;
    QWidget *m_second;
    QBoxLayout *m_layout;
};

} // namespace velunor
