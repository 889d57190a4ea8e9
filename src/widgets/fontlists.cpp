#include "widgets/fontlists.h"

#include <QCollator>
#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <algorithm>

namespace velunor {

QStringList installedFontFamilies()
{
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(), collator);
    return families;
}

void fillFontList(QComboBox *box)
{
    const QSignalBlocker block(box);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(installedFontFamilies());
    if (box->isEditable())
        box->setEditText(shown);
}

} // namespace velunor
