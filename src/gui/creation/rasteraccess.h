#pragma once
// What the raster tools of the page "Создание и редактирование" (editing, click tools,
// printing, word-processor insertion) need from the page that owns the seal raster, so they
// depend on this small interface and not on the page.

#include <QPoint>
#include <QRgb>

class QString;

class QWidget;

namespace velunor {

class BackgroundJob;
class SealRaster;

// A mouse press, move or release on the raster view, at its view and raster positions.
struct ViewMouse {
    enum Kind { Press, Move, Release };
    Kind kind = Press;
    QPoint view;
    QPoint raster;
    Qt::MouseButton button = Qt::NoButton;   // the button pressed or released
    Qt::MouseButtons buttons = Qt::NoButton; // the buttons held
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool doubleClick = false;
};

class RasterAccess {
public:
    virtual ~RasterAccess() = default;

    virtual SealRaster &raster() = 0;
    // True when there is no raster yet, after saying "Создайте печать!"; the caller stops.
    virtual bool checkm() = 0;
    // The raster has just been edited: one step of the design's undo history, named name
    // ("поворот рисунка").
    virtual void recordEdit(const QString &name) = 0;
    // The raster differs from the seal "Создать" drew.
    virtual bool isEdited() const = 0;
    // Refreshes the view from the raster.
    virtual void showim() = 0;
    // Marks one pixel of the view picture (feedback only; the raster is not touched).
    virtual void markViewPixel(QPoint view, QRgb colour) = 0;
    // The one runner of long raster work (one job at a time).
    virtual BackgroundJob &job() = 0;
    // A file made from the raster (picture, PDF sheet, document) has been written.
    virtual void fileWritten(const QString &path) = 0;
    // The window that messages about the raster belong to.
    virtual QWidget *messageParent() = 0;
};

} // namespace velunor
