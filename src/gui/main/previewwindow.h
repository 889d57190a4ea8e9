#pragma once
// The live preview: a window beside the main window showing the seal as it is being designed.
// It opens at 140 × 140 and can be resized, maximised, zoomed (wheel, Ctrl+0 fit, Ctrl+1 one
// raster pixel per screen pixel, natural size from the screen's physical DPI) and panned; the
// seal is always drawn at the size shown. It opens and closes with the tool-bar toggle; its
// close box only hides it. Showing it never takes the keyboard from the editor in use.

#include <QImage>
#include <QPointer>
#include <QWidget>

class QAction;

namespace velunor {

class LiveRenderer;
class ZoomView;
struct SealDocument;

// Top-left corner of a window frame of the given size beside the main window's frame: to its
// right and vertically centred on it, moved left over the main window's right edge when the
// screen has no room, and always inside room (the screen's available area) when it fits there.
QPoint placeBeside(const QRect &mainFrame, QSize frame, const QRect &room);

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientSide = 140;
    // Larger views stretch a picture of this side: a redraw stays well under a tenth of a second.
    static constexpr int MaxRenderSide = 3000;

    PreviewWindow(SealDocument &document, QWidget *mainWindow);

    // Draws the seal at the shown size (at once, or off the user-interface thread when drawing it
    // has become slower than a frame; redrawn() follows then); nothing happens while the window
    // is hidden.
    void redraw();
    // Fully on the main window's screen: just right of the main window, vertically centred on
    // it, or overlapping its right edge when the screen has no room beside it.
    void placeBesideMainWindow();

    ZoomView *paintbox1() const { return m_paintbox; }

    void fitToWindow();      // Ctrl+0
    void showRasterPixels(); // Ctrl+1: the side "Создать" would give the raster
    void showNaturalSize();  // the seal field at its size in millimetres on this screen
    // Side in screen pixels of the seal field at its real size.
    int naturalSide() const;

signals:
    void closedByUser();
    void redrawn();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addViewAction(const QString &text, const QKeySequence &keys, void (PreviewWindow::*slot)());
    // The one place the window draws the seal (side × side, 16 bits per pixel); the picture
    // arrives through the live renderer.
    void renderPicture(int side);
    // Grows the window (within its screen) so a square of side pixels shows whole.
    void growToShow(int side);

    SealDocument &m_document;
    QWidget *m_mainWindow;
    ZoomView *m_paintbox;
    LiveRenderer *m_renderer;
    bool m_drawAtOnce = true; // the first redraw after showing or resizing waits for nothing
    // The window that had the keyboard when the preview was shown; platforms that activate a
    // new window regardless of WA_ShowWithoutActivating get it back.
    QPointer<QWidget> m_keepActive;
};

} // namespace velunor
