#pragma once
// An edit field with its own caption label; hiding or showing the field does the same to the
// label. The field carries the control's name, the label that name + "Label".

#include <QLineEdit>

class QLabel;

namespace velunor {

class LabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    LabeledEdit(const QString &name, const QString &caption, QWidget *parent = nullptr);

    QLabel *editLabel() const { return m_label; }
    void setVisible(bool visible) override;

private:
    QLabel *m_label;
};

} // namespace velunor
