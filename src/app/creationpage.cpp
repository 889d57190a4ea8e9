#include "app/creationpage.h"

#include "app/documenthost.h"

#include <QGridLayout>

namespace velunor {

CreationPage::CreationPage(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CreationPage"));
    new QGridLayout(this);
}

void CreationPage::showDocument() {}

} // namespace velunor
