#pragma once
// The seal view: the seal as it is being designed, docked beside the editors of the main window
// (on the right at first). It can float as a window of its own; it then stays above the main
// window and on the screen. Drawn smooth at the screen's resolution (the raster drawing at three
// times the size, averaged down), or as the final raster's own pixels ("Пиксели рисунка").
// Zoomed with the wheel, Ctrl+0 fit, Ctrl+1 one raster pixel per screen pixel, Ctrl+2 natural
// size from the screen's physical DPI, and panned; the seal is always drawn at the size shown.
// Its close box only hides it. Showing it never takes the keyboard from the editor in use.

#include "render/sealhits.h"

#include <QDockWidget>
#include <QImage>
#include <QPainterPath>

class QAction;
class QCheckBox;

namespace velunor {

class LiveRenderer;
class ZoomView;
struct SealDocument;

// Top-left corner of a window frame of the given size beside the main window's frame: to its
// right and vertically centred on it, moved left over the main window's right edge when the
// screen has no room, and always inside room (the screen's available area) when it fits there.
QPoint placeBeside(const QRect &mainFrame, QSize frame, const QRect &room);

class PreviewWindow : public QDockWidget {
    Q_OBJECT
public:
    // The narrowest the docked view gets from the main window's first layout.
    static constexpr int MinimumViewSide = 360;
    // Larger views stretch a picture of this side: a redraw stays well under a tenth of a second.
    static constexpr int MaxRenderSide = 3000;

    PreviewWindow(SealDocument &document, QWidget *mainWindow);

    // Draws the seal at the shown size (at once, or off the user-interface thread when drawing it
    // has become slower than a frame; redrawn() follows then); nothing happens while it is hidden.
    void redraw();
    // A floating view fully on the main window's screen: just right of the main window,
    // vertically centred on it, or overlapping its right edge when the screen has no room.
    void placeBesideMainWindow();

    ZoomView *paintbox1() const { return m_paintbox; }

    void fitToWindow();      // Ctrl+0
    void showRasterPixels(); // Ctrl+1: the side "Создать" would give the raster
    void showNaturalSize();  // the seal field at its size in millimetres on this screen
    // Side in screen pixels of the seal field at its real size.
    int naturalSide() const;

    // "Пиксели рисунка": the final raster's pixels as they will be written, instead of the
    // smooth drawing.
    void setRasterPixelsShown(bool shown);
    bool rasterPixelsShown() const { return m_rasterPixels; }
    // Milliseconds the last drawing took (the main window paces its redraws by it).
    double lastDrawMs() const;

    // The element under a point of the shown picture (its pixels), from the last drawing's layout.
    SealElement elementAt(QPointF pixel) const;
    // Millimetres of the seal per pixel of the shown picture.
    double mmPerPixel() const;

    // Marks of the design check in millimetres of the seal (centre at 0, 0), drawn softly over
    // the seal at whatever size it is shown; an empty path takes them away.
    void setFindingMarks(const QPainterPath &marksMm);
    const QPainterPath &findingMarks() const { return m_marksMm; }

signals:
    void closedByUser();
    void redrawn();
    // Pointing at the seal: a press on an element, then (while the button is held) the drag of a
    // ring text round the seal's centre in degrees (clockwise on screen) or of a centre picture
    // in millimetres, both counted from the press, then the release.
    void elementPressed(const velunor::SealElement &element);
    void ringTextDragged(int ringLine, double degrees);
    void pictureDragged(int slot, QPointF mm);
    void dragFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addViewAction(const QString &text, const QKeySequence &keys, void (PreviewWindow::*slot)());
    // The one place the view draws the seal (side × side screen pixels).
    void renderPicture(int side);
    // Grows a floating view (within its screen) so a square of side pixels shows whole.
    void growToShow(int side);
    // A floating view that has left its screen's available area comes back into it.
    void keepOnScreen();
    void pointAt(QPointF pixel);
    // Degrees of the pixel round the seal's centre, clockwise on screen.
    double angleOf(QPointF pixel) const;
    // The check's marks on the picture now shown.
    void placeMarks();

    SealDocument &m_document;
    QWidget *m_mainWindow;
    ZoomView *m_paintbox;
    QCheckBox *m_rasterPixelsBox;
    LiveRenderer *m_renderer;
    bool m_drawAtOnce = true; // the first redraw after showing or resizing waits for nothing
    bool m_rasterPixels = false;
    bool m_placedOnce = false; // a floating view is placed beside the main window the first time
    SealElement m_pointed;     // under the pointer
    QPointF m_pointedPixel;
    SealElement m_grabbed; // pressed, while the button is held
    QPointF m_grabPixel;
    QPainterPath m_marksMm;
};

} // namespace velunor
