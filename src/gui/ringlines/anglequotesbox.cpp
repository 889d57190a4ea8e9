#include "gui/ringlines/anglequotesbox.h"

#include "document/sealdocument.h"
#include "widgets/sealtextedit.h"

#include <QSignalBlocker>

namespace velunor {

namespace {
constexpr int AngleQuotesMark = 14;
} // namespace

AngleQuotesBox::AngleQuotesBox(SealDocument &doc, QList<SealTextEdit *> editors, QWidget *parent)
    : QCheckBox(QStringLiteral("Угловые кавычки"), parent), m_doc(doc), m_editors(std::move(editors))
{
    setObjectName(QStringLiteral("CheckBox14"));
    showDocument();
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        m_doc.controls.checkBox[AngleQuotesMark] = on;
        for (SealTextEdit *editor : m_editors)
            editor->runChangeHandler();
    });
}

void AngleQuotesBox::showDocument()
{
    const QSignalBlocker block(this);
    setChecked(m_doc.controls.checkBox[AngleQuotesMark]);
}

} // namespace velunor
