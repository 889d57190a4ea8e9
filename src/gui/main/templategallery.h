#pragma once
// "Создать по образцу…": the ready-made designs with a picture of each; the chosen one replaces
// the design being edited.

#include <QDialog>

class QListWidget;

namespace velunor {

class TemplateGallery : public QDialog {
    Q_OBJECT
public:
    explicit TemplateGallery(QWidget *parent = nullptr);

    // The name of the chosen design, empty when none is chosen.
    QString chosenName() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

} // namespace velunor
