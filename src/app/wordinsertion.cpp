#include "app/wordinsertion.h"

#include "app/creationpage.h"
#include "app/dialogs.h"
#include "document/workingdirectory.h"
#include "output/worddocument.h"

#include <QDir>
#include <QUrl>

namespace velunor {

QString wordDocumentFolder()
{
    return temporaryRoot();
}

QString SpeedButton42Click(CreationPage &page, const SealDocument &doc, const QString &folder)
{
    if (page.checkm())
        return {};
    QString error;
    const QString path = saveWordDocument(page.raster().image(), WordPictureLayout::fromDocument(doc), folder, &error);
    if (path.isEmpty()) {
        showError(page.window(), error);
        return {};
    }
    openWithShell(QUrl::fromLocalFile(path));
    return path;
}

} // namespace velunor
