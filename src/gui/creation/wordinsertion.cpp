/*
 * Builds a word-processor document holding the seal raster, saves it and opens it with the
 * system's opener. The bytes are made in the page's background job from the picture and a layout
 * taken from the seal document. The finishing step saves them into folder and tells the page the
 * file was written. Errors go to the page's message window, held in a QPointer, which turns null
 * if that window is destroyed.
 */
#include "gui/creation/wordinsertion.h"

#include "document/workingdirectory.h"
#include "gui/creation/rasteraccess.h"
#include "output/sealexport.h"
#include "output/worddocument.h"
#include "raster/sealraster.h"
#include "widgets/dialogs.h"
#include "widgets/filejob.h"

#include <QDir>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace velunor {

QString wordDocumentFolder()
{
    return temporaryRoot();
}

QString SpeedButton42Click(RasterAccess &page, const SealDocument &doc, const QString &folder)
{
    if (page.checkm())
        return {};
    // The path once the document is written, which a quick job does before start() returns.
    auto path = std::make_shared<QString>();
    QWidget *parent = page.messageParent();
    QPointer<QWidget> owner(parent);
    startFileJob(
        page.job(), parent,
        [image = page.raster().image(), layout = WordPictureLayout::fromDocument(doc)](const ProgressCallback &progress,
                                                                                       QString *error) {
            // Progress reaches 100 only when bytes came back; an empty result leaves the reason in
            // error.
            progress(exportStage(), 0);
            QByteArray bytes = buildWordDocument(image, layout, error);
            if (!bytes.isEmpty())
                progress(exportStage(), 100);
            return bytes;
        },
        [path, folder, owner, &page](const QByteArray &bytes) {
            QString error;
            *path = saveWordDocumentBytes(bytes, folder, &error);
            if (path->isEmpty()) {
                showError(owner, error);
                return;
            }
            // The job belongs to the page: its finishing step runs only while the page is there.
            page.fileWritten(*path);
            // The file is already saved and reported here, so a failure to open it is only shown,
            // with the path for the user.
            if (!openWithShell(QUrl::fromLocalFile(*path)))
                showError(owner,
                          QStringLiteral("Документ сохранён, но открыть его не удалось: нет программы для файлов "
                                         "этого типа. Откройте его сами: %1")
                              .arg(QDir::toNativeSeparators(*path)));
        });
    return *path;
}

} // namespace velunor
