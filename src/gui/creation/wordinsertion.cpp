#include "gui/creation/wordinsertion.h"

#include "gui/creation/rasteraccess.h"
#include "raster/sealraster.h"
#include "widgets/dialogs.h"
#include "document/workingdirectory.h"
#include "output/worddocument.h"

#include <QDir>
#include <QUrl>

namespace velunor {

QString wordDocumentFolder()
{
    return temporaryRoot();
}

QString SpeedButton42Click(RasterAccess &page, const SealDocument &doc, const QString &folder)
{
    if (page.checkm())
        return {};
    QString error;
    const QString path = saveWordDocument(page.raster().image(), WordPictureLayout::fromDocument(doc), folder, &error);
    if (path.isEmpty()) {
        showError(page.messageParent(), error);
        return {};
    }
    if (!openWithShell(QUrl::fromLocalFile(path)))
        showError(page.messageParent(),
                  QStringLiteral("Документ сохранён, но открыть его не удалось: нет программы для файлов этого "
                                 "типа. Откройте его сами: %1")
                      .arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace velunor
