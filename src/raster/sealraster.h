#pragma once
// The seal raster: the square 16-bit picture "Создать" renders at the chosen resolution and the
// editing operations change, with its undo stack of BMP files in the working folder
// ("velunorundo1.bmp" oldest … "velunorundo<undoCount>.bmp" newest).

#include "render/preview.h"

#include <QImage>
#include <QString>

namespace velunor {

struct SealDocument;

enum class CreateResult {
    Created,        // the seal was rendered into the raster
    UndoNotCleared, // an old undo picture could not be deleted; nothing else happened
    NoOutline,      // the outline is not ready ("Установите форму!"); the undo stack is empty
};

class SealRaster {
public:
    // undoFolder holds the undo pictures; it must exist.
    explicit SealRaster(QString undoFolder);

    static constexpr QImage::Format Format = QImage::Format_RGB555;

    const QImage &image() const { return m_image; }
    // For the editing operations; call saveUndo() first.
    QImage &image() { return m_image; }
    // True once a final render has drawn a seal.
    bool created() const { return m_created; }
    int undoCount() const { return m_undoCount; }
    QString undoFilePath(int n) const;

    // Deletes the undo pictures newest first. On a failure stops there, keeps undoCount at the
    // number of that picture and says why in *error.
    bool clearUndo(QString *error = nullptr);

    // "Создать": clears the undo stack, then, when the outline is ready, renders the seal as
    // an n × n raster (n clamped to the resolution limits) with progress reported.
    CreateResult create(SealDocument &doc, int n, const ProgressCallback &progress = {}, QString *error = nullptr);
    // The two halves of create for work off the GUI thread: render the design (outcome tells
    // whether a seal was drawn and holds the working values for the design's owner), then put
    // the picture in place.
    static QImage render(const SealDocument &doc, int n, const ProgressCallback &progress, PreviewOutcome *outcome);
    void install(QImage picture, bool drawn);

    // Pushes the raster onto the undo stack. A picture that cannot be written leaves the stack
    // as it was; the caller must then not change the raster.
    bool saveUndo(QString *error = nullptr);

    // Pops the newest picture back into the raster. A picture that is missing, unreadable or
    // of another size is dropped from the stack with an error and the raster stays as it was.
    bool undo(QString *error = nullptr);

private:
    QString m_folder;
    QImage m_image;
    bool m_created = false;
    int m_undoCount = 0;
};

} // namespace velunor
