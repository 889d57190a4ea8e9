#include "gui/centre/centrepage.h"

#include "gui/centre/centrepicturepanel.h"
#include "gui/centre/centretextpanel.h"
#include "gui/documenthost.h"

#include <QHBoxLayout>

namespace velunor {

CentrePage::CentrePage(DocumentHost &host, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CentrePage"));
    m_text = new CentreTextPanel(host.document(), this);
    m_pictures = new CentrePicturePanel(host.document(), this);
    connectPanel(m_text, host);
    connectPanel(m_pictures, host);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_pictures);
}

void CentrePage::showDocument()
{
    m_text->showDocument();
    m_pictures->showDocument();
}

} // namespace velunor
