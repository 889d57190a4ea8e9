#include "gui/main/startupemblem.h"

#include "document/sealdocument.h"
#include "render/recolour.h"

#include <QDir>

namespace velunor {

bool loadStartupEmblem(SealDocument &doc, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("rusgerb.bmp"));
    QString error;
    const std::optional<QImage> picture = loadPictureFile(path, &error);
    if (!picture)
        return false;
    const QImage mask = uncolor(*picture, uint8_t(doc.brightnessThreshold()), doc.pictureColor[0]);
    doc.pictureBitmaps.fill(mask);
    return true;
}

} // namespace velunor
