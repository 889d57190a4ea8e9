#include "widgets/charsetbox.h"

#include "text/charsets.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace velunor {

void fillCharsetBox(QComboBox *box)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(charsetNames());
    box->setCurrentIndex(0);
}

void getcod(QComboBox *box, int code)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(charsetItem(code));
}

} // namespace velunor
