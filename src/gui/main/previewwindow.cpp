#include "gui/main/previewwindow.h"

#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "raster/rasterview.h"
#include "render/liverender.h"
#include "render/preview.h"
#include "widgets/zoomview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace velunor {

QPoint placeBeside(const QRect &mainFrame, QSize frame, const QRect &room)
{
    int x = mainFrame.x() + mainFrame.width();
    if (x + frame.width() > room.x() + room.width())
        x = room.x() + room.width() - frame.width(); // over the main window's right edge
    x = std::max(x, room.x());
    int y = mainFrame.y() + mainFrame.height() / 2 - frame.height() / 2;
    y = std::clamp(y, room.y(), std::max(room.y(), room.y() + room.height() - frame.height()));
    return {x, y};
}

PreviewWindow::PreviewWindow(SealDocument &document, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_document(document), m_mainWindow(mainWindow), m_paintbox(new ZoomView(QStringLiteral("paintbox1"), this)),
      m_renderer(new LiveRenderer(this))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Просмотр"));
    // Opening the preview must not take the keys from the editor being typed in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paintbox);
    resize(ClientSide, ClientSide);

    QImage bitmap(ClientSide, ClientSide, QImage::Format_RGB16);
    bitmap.fill(Qt::white);
    m_paintbox->setImage(bitmap);
    connect(m_paintbox, &ZoomView::sideChanged, this, &PreviewWindow::redraw);
    connect(m_renderer, &LiveRenderer::rendered, this, [this](const QImage &picture, const PreviewOutcome &outcome) {
        outcome.working.writeTo(m_document);
        m_paintbox->setImage(picture);
        emit redrawn();
    });

    setContextMenuPolicy(Qt::ActionsContextMenu);
    addViewAction(QStringLiteral("Вписать в окно"), QKeySequence(Qt::CTRL | Qt::Key_0), &PreviewWindow::fitToWindow);
    addViewAction(QStringLiteral("Пиксель в пиксель"), QKeySequence(Qt::CTRL | Qt::Key_1),
                  &PreviewWindow::showRasterPixels);
    addViewAction(QStringLiteral("Показать в натуральную величину"), QKeySequence(Qt::CTRL | Qt::Key_2),
                  &PreviewWindow::showNaturalSize);
    placeBesideMainWindow();
}

QAction *PreviewWindow::addViewAction(const QString &text, const QKeySequence &keys, void (PreviewWindow::*slot)())
{
    auto *action = new QAction(text, this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

void PreviewWindow::renderPicture(int side)
{
    QImage bitmap(side, side, QImage::Format_RGB16);
    bitmap.fill(Qt::white);
    m_renderer->request(m_document, bitmap, std::exchange(m_drawAtOnce, false));
}

void PreviewWindow::redraw()
{
    if (!isVisible())
        return;
    renderPicture(std::clamp(m_paintbox->side(), 1, MaxRenderSide));
}

void PreviewWindow::placeBesideMainWindow()
{
    QScreen *screen = m_mainWindow->screen();
    if (screen && screen != this->screen())
        setScreen(screen);
    const QRect main = m_mainWindow->frameGeometry();
    const QRect room = screen ? screen->availableGeometry() : main;
    // Never larger than the screen, so the title bar and the close box stay reachable.
    const QSize border = frameGeometry().size() - size();
    const QSize most = room.size() - border;
    if (width() > most.width() || height() > most.height())
        resize(std::min(width(), most.width()), std::min(height(), most.height()));
    move(placeBeside(main, size() + border, room));
}

void PreviewWindow::fitToWindow()
{
    m_paintbox->fitToWindow();
}

void PreviewWindow::showRasterPixels()
{
    const int resolution = std::clamp(m_document.controls.upDown[22], MinRasterResolution, MaxRasterResolution);
    growToShow(resolution);
    m_paintbox->zoomTo(resolution);
}

int PreviewWindow::naturalSide() const
{
    const QScreen *s = screen();
    const double dpi = s && s->physicalDotsPerInchX() > 1 ? s->physicalDotsPerInchX() : 96.0;
    // A damaged design's size could overflow the pixel count.
    const int32_t mm = std::clamp(m_document.sealSizeMm, MinSealSizeMm, MaxSealSizeMm);
    return std::max(1, int(std::lround(mm / 25.4 * dpi)));
}

void PreviewWindow::showNaturalSize()
{
    const int side = naturalSide();
    growToShow(side);
    m_paintbox->zoomTo(side);
}

void PreviewWindow::growToShow(int side)
{
    if (isMaximized() || isFullScreen())
        return;
    resize(std::max(width(), side), std::max(height(), side));
    placeBesideMainWindow();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    m_drawAtOnce = true;
    placeBesideMainWindow();
    QWidget *active = QApplication::activeWindow();
    m_keepActive = active != this ? active : nullptr;
    if (m_keepActive)
        QTimer::singleShot(500, this, [this] { m_keepActive = nullptr; });
    QWidget::showEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    m_drawAtOnce = true;
    QWidget::resizeEvent(event);
}

void PreviewWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_keepActive) {
        QWidget *back = m_keepActive;
        m_keepActive = nullptr;
        back->activateWindow();
    }
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closedByUser();
}

} // namespace velunor
