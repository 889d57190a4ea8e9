#include "gui/strings/stringspage.h"

#include "gui/documenthost.h"
#include "gui/strings/ringtextpanel.h"

#include <QVBoxLayout>

namespace velunor {

StringsPage::StringsPage(DocumentHost &host, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StringsPage"));
    m_ring = new RingTextPanel(host.document(), this);
    connectPanel(m_ring, host);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ring);
}

void StringsPage::showDocument()
{
    m_ring->showDocument();
}

} // namespace velunor
