#include "gui/centre/centrepage.h"

#include "gui/centre/centrepicturepanel.h"
#include "gui/centre/centretextpanel.h"
#include "gui/documenthost.h"
#include "widgets/reflowpair.h"

#include <QVBoxLayout>

namespace velunor {

CentrePage::CentrePage(DocumentHost &host, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CentrePage"));
    m_text = new CentreTextPanel(host.document(), this);
    m_pictures = new CentrePicturePanel(host.document(), this);
    connectPanel(m_text, host);
    connectPanel(m_pictures, host);

    // The pictures go below the text when the page is narrow.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ReflowPair(m_text, m_pictures, 1, {}, this));
}

void CentrePage::showDocument()
{
    m_text->showDocument();
    m_pictures->showDocument();
}

} // namespace velunor
