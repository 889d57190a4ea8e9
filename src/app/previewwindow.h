#pragma once
// The live preview: a small fixed window beside the main window showing the seal as it is
// being designed. It opens and closes with the tool-bar toggle; its close box only hides it.

#include <QWidget>

namespace velunor {

class ImageView;
class LiveRenderer;
struct SealDocument;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientSide = 140;

    PreviewWindow(SealDocument &document, QWidget *mainWindow);

    // Draws the seal (at once, or off the user-interface thread when drawing it has become
    // slower than a frame; redrawn() follows then); nothing happens while the window is hidden.
    void redraw();
    // Just to the right of the main window, vertically centred on it.
    void placeBesideMainWindow();

    ImageView *paintbox1() const { return m_paintbox; }

signals:
    void closedByUser();
    void redrawn();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    SealDocument &m_document;
    QWidget *m_mainWindow;
    ImageView *m_paintbox;
    LiveRenderer *m_renderer;
    bool m_drawAtOnce = true; // the first redraw after showing or resizing waits for nothing
};

} // namespace velunor
