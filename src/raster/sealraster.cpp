/*
 * Holds the seal picture together with an undo stack of BMP files numbered 1 to m_undoCount in the
 * undo folder, so m_undoCount alone ties each file name to its place in the stack. create empties
 * that stack, checks the outline, paints a white picture through render and preview, and puts it
 * in place with install. Before an edit, saveUndo writes the current raster as the next-numbered
 * file. undo reads the newest file back, checks its file length and its picture size, and always
 * removes it.
 */
#include "raster/sealraster.h"

#include "document/wholefile.h"
#include "output/bmpreader.h"
#include "output/bmpwriter.h"
#include "raster/rasterview.h"

#include <QDir>
#include <QFile>

namespace velunor {

namespace {
// A null error pointer means the caller wants no message, so the text is dropped.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

SealRaster::SealRaster(QString undoFolder)
    : m_folder(std::move(undoFolder)), m_image(StartRasterResolution, StartRasterResolution, Format)
{
    m_image.fill(Qt::white);
}

QString SealRaster::undoFilePath(int n) const
{
    return QDir(m_folder).filePath(QStringLiteral("velunorundo%1.bmp").arg(n));
}

bool SealRaster::clearUndo(QString *error)
{
    // Files go from the highest number down, so a failure leaves files 1 to m_undoCount in place
    // with no gap; a file that is already gone counts as deleted.
    while (m_undoCount > 0) {
        QFile file(undoFilePath(m_undoCount));
        if (file.exists() && !file.remove()) {
            setError(error, QStringLiteral("Не удалось удалить файл %1: %2")
                                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
            return false;
        }
        --m_undoCount;
    }
    return true;
}

CreateResult SealRaster::create(SealDocument &doc, int n, const ProgressCallback &progress, QString *error)
{
    // The stack is cleared before the outline check, so NoOutline also leaves it empty.
    if (!clearUndo(error))
        return CreateResult::UndoNotCleared;
    if (!outlineIsSet(doc))
        return CreateResult::NoOutline;
    PreviewOutcome outcome;
    QImage picture = render(doc, n, progress, &outcome);
    outcome.working.writeTo(doc);
    // m_created is only ever set, never cleared: a render that draws nothing still replaces the
    // picture but keeps an earlier true.
    install(std::move(picture), outcome.result == PreviewResult::Drawn);
    return CreateResult::Created;
}

QImage SealRaster::render(const SealDocument &doc, int n, const ProgressCallback &progress, PreviewOutcome *outcome)
{
    // The size is clamped before the picture is allocated; the white fill is what stays wherever
    // preview draws nothing.
    n = clampRasterResolution(n);
    QImage picture(n, n, Format);
    picture.fill(Qt::white);
    *outcome = preview(doc, picture, true, progress);
    return picture;
}

void SealRaster::install(QImage picture, bool drawn)
{
    m_image = std::move(picture);
    if (drawn)
        m_created = true;
}

bool SealRaster::saveUndo(QString *error)
{
    // The count goes up only after the write succeeds, so a failed write leaves the stack as it
    // was.
    const QString name = undoFilePath(m_undoCount + 1);
    QString why;
    if (!saveWholeFile(name, writeBmp(m_image), &why)) {
        setError(error, writeFailure(name, why));
        return false;
    }
    ++m_undoCount;
    return true;
}

bool SealRaster::undo(QString *error)
{
    if (m_undoCount <= 0)
        return false;
    QFile file(undoFilePath(m_undoCount));
    QString why;
    std::optional<QImage> picture;
    // An undo picture is never bigger than the largest raster's 16-bit file.
    const qint64 limit = 54 + qint64(MaxRasterResolution) * (MaxRasterResolution * 2 + 3);
    // The length is checked before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else if (file.size() > limit)
        why = QStringLiteral("файл слишком велик");
    else
        picture = readBmp(file.readAll(), &why);
    file.close();
    // A picture of another size is rejected, so the raster keeps the size it was created with.
    if (picture && picture->size() != m_image.size()) {
        why = QStringLiteral("размер рисунка не совпадает с размером печати");
        picture.reset();
    }
    // The picture is dropped either way, so the older ones stay reachable.
    file.remove();
    // The count drops even when reading fails, so the next undo reaches the older file.
    --m_undoCount;
    if (!picture) {
        setError(
            error,
            QStringLiteral("Не удалось прочитать файл %1: %2").arg(QDir::toNativeSeparators(file.fileName()), why));
        return false;
    }
    // readBmp may return another pixel format; converting keeps the raster in Format.
    m_image = picture->format() == Format ? *picture : picture->convertToFormat(Format);
    return true;
}

} // namespace velunor
