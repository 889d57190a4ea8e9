#pragma once
// "Угловые кавычки" (CheckBox14, page "Параметры строк"): while it is ticked, straight double
// quotes typed into any of the three editors become « and ». Ticking it converts the quotes
// already typed.

#include <QCheckBox>
#include <QList>

namespace velunor {

class SealTextEdit;
struct SealDocument;

class AngleQuotesBox : public QCheckBox {
    Q_OBJECT
public:
    AngleQuotesBox(SealDocument &doc, QList<SealTextEdit *> editors, QWidget *parent = nullptr);

    // Shows the mark the design holds, converting nothing.
    void showDocument();

private:
    SealDocument &m_doc;
    QList<SealTextEdit *> m_editors;
};

} // namespace velunor
