#include "gui/shape/shapepage.h"

#include "gui/documenthost.h"
#include "gui/shape/framepanel.h"
#include "gui/shape/outlineeditorpanel.h"
#include "gui/shape/subpicturegroup.h"

#include <QGridLayout>

namespace velunor {

ShapePage::ShapePage(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("ShapePage"));
    m_outline = new OutlineEditorPanel(host.document(), this);
    connectPanel(m_outline, host);
    m_frame = new FramePanel(host.document(), this);
    connectPanel(m_frame, host);
    connect(m_outline, &OutlineEditorPanel::outlineKindLaidOut, m_frame, &FramePanel::updateSideOptions);
    m_subPicture = new SubPictureGroup(host.document(), this);
    connectPanel(m_subPicture, host);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_outline, 0, 0);
    layout->addWidget(m_frame, 0, 1);
    layout->addWidget(m_subPicture, 1, 0, 1, 2);
    layout->setRowStretch(0, 1);
}

void ShapePage::showDocument()
{
    m_frame->showDocument();
    m_outline->showDocument();
    m_subPicture->showDocument();
}

} // namespace velunor
