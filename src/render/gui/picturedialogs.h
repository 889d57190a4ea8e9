#pragma once
// The four "Открыть" buttons that bring pictures into a design: the frame picture, the current
// ring line's underline picture and the current centre-picture slot become ink masks; the
// sub-picture is kept as read. Each handler returns whether the design changed (the caller
// refreshes its picture control and reports the change). Cancelling changes nothing; a file
// that is not a readable picture is reported and the previous picture stays.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velunor {

struct SealDocument;

// The open-picture dialog: a path, or empty when the user cancels.
using PictureFileChooser = std::function<QString(QWidget *parent)>;

// "Bitmaps not packed (*.bmp)" first, then the other formats this program can read.
QStringList pictureFileFilters();
QString choosePictureFile(QWidget *parent);
// Replaces the dialog (tests); an empty function restores it. Returns the previous one.
PictureFileChooser setPictureFileChooser(PictureFileChooser chooser);

// "Открыть" under "Вид рамки": the frame picture, threshold 128.
bool openFramePicture(QWidget *parent, SealDocument &doc);
// "Открыть" under "Вид линии": the underline picture of the current ring line, threshold 128.
bool openUnderlinePicture(QWidget *parent, SealDocument &doc);
// "Открыть" of the centre pictures: the current slot, threshold 255 − "Яркость".
bool openCentrePicture(QWidget *parent, SealDocument &doc);
// "Открыть" of "Подрисунок": the sub-picture, colours and format as in the file.
bool openSubPicture(QWidget *parent, SealDocument &doc);

} // namespace velunor
