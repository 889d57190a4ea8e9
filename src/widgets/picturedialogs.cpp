#include "widgets/picturedialogs.h"

#include "document/sealdocument.h"
#include "render/recolour.h"
#include "widgets/dialogs.h"

#include <QImageReader>
#include <algorithm>
#include <optional>

namespace velunor {

namespace {
// Runs the dialog and reads the chosen file; nothing when cancelled or unreadable (reported).
std::optional<QImage> openPicture(QWidget *parent)
{
    const QString path = choosePictureFile(parent);
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    std::optional<QImage> picture = loadPictureFile(path, &error);
    if (!picture)
        showError(parent, error);
    return picture;
}
} // namespace

QStringList pictureFileFilters()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (suffix != QLatin1String("bmp"))
            patterns << QStringLiteral("*.") + suffix;
    }
    QStringList filters{QStringLiteral("Bitmaps not packed (*.bmp)")};
    if (!patterns.isEmpty())
        filters << QStringLiteral("Другие рисунки (%1)").arg(patterns.join(QLatin1Char(' ')));
    return filters;
}

QString choosePictureFile(QWidget *parent)
{
    return chooseFile(parent, FileDialogKind::Open, pictureFileFilters().join(QStringLiteral(";;")));
}

bool openFramePicture(QWidget *parent, SealDocument &doc)
{
    const std::optional<QImage> picture = openPicture(parent);
    if (!picture)
        return false;
    doc.framePicture = uncolor(*picture, FixedInkThreshold);
    return true;
}

bool openUnderlinePicture(QWidget *parent, SealDocument &doc)
{
    const std::optional<QImage> picture = openPicture(parent);
    if (!picture)
        return false;
    doc.underlineBitmap(doc.currentRingLine) = uncolor(*picture, FixedInkThreshold);
    return true;
}

bool openCentrePicture(QWidget *parent, SealDocument &doc)
{
    const QString path = choosePictureFile(parent);
    if (path.isEmpty())
        return false;
    const size_t slot = size_t(doc.currentPictureSlot - 1);
    // The colour at the time of opening goes with the design even if the file turns out unreadable.
    doc.pictureLoadColor.at(slot) = doc.pictureColor.at(slot);
    QString error;
    const std::optional<QImage> picture = loadPictureFile(path, &error);
    if (!picture) {
        showError(parent, error);
        return false;
    }
    doc.pictureBitmaps.at(slot) = uncolor(*picture, uint8_t(std::clamp(doc.brightnessThreshold(), 0, 255)));
    return true;
}

bool openSubPicture(QWidget *parent, SealDocument &doc)
{
    const std::optional<QImage> picture = openPicture(parent);
    if (!picture)
        return false;
    doc.subPicture = *picture;
    return true;
}

} // namespace velunor
