#pragma once
// The four "Открыть" buttons that bring pictures into a design: the frame picture, the current
// ring line's underline picture and the current centre-picture slot become ink masks; the
// sub-picture is kept as read. Each handler returns whether the design changed (the caller
// refreshes its picture control and reports the change). Cancelling changes nothing; a file
// that is not a readable picture is reported and the previous picture stays.

#include <QString>
#include <QStringList>

class QWidget;

namespace velunor {

struct SealDocument;

// "Bitmaps not packed (*.bmp)" first, then the other formats this program can read.
QStringList pictureFileFilters();
// The open-picture dialog (the program's open dialog with these filters): a path, or empty
// when the user cancels.
QString choosePictureFile(QWidget *parent);

// "Открыть" under "Вид рамки": the frame picture, threshold 128.
bool openFramePicture(QWidget *parent, SealDocument &doc);
// "Открыть" under "Вид линии": the underline picture of the current ring line, threshold 128.
bool openUnderlinePicture(QWidget *parent, SealDocument &doc);
// "Открыть" of the centre pictures: the current slot, threshold 255 − "Яркость".
bool openCentrePicture(QWidget *parent, SealDocument &doc);
// "Открыть" of "Подрисунок": the sub-picture, colours and format as in the file.
bool openSubPicture(QWidget *parent, SealDocument &doc);

} // namespace velunor
