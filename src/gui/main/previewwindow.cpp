#include "gui/main/previewwindow.h"

#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "raster/rasterview.h"
#include "render/liverender.h"
#include "render/preview.h"
#include "render/supersample.h"
#include "widgets/zoomview.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QTransform>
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
    : QDockWidget(QStringLiteral("Просмотр"), mainWindow), m_document(document), m_mainWindow(mainWindow),
      m_renderer(new LiveRenderer(this))
{
    setObjectName(QStringLiteral("TForm2"));
    // Showing the view must not take the keys from the editor being typed in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *tools = new QHBoxLayout;
    tools->setSpacing(2);
    layout->addLayout(tools);
    m_paintbox = new ZoomView(QStringLiteral("paintbox1"), content);
    m_paintbox->setMinimumSize(MinimumViewSide / 2, MinimumViewSide / 2);
    layout->addWidget(m_paintbox, 1);
    setWidget(content);

    QImage bitmap(MinimumViewSide, MinimumViewSide, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    m_paintbox->setImage(bitmap);
    connect(m_paintbox, &ZoomView::sideChanged, this, [this] {
        m_drawAtOnce = true;
        redraw();
    });
    connect(m_renderer, &LiveRenderer::rendered, this, [this](const QImage &picture, const PreviewOutcome &outcome) {
        outcome.working.writeTo(m_document);
        QImage shown = picture;
        if (!m_rasterPixels)
            shown.setDevicePixelRatio(devicePixelRatioF());
        m_paintbox->setImage(shown);
        placeMarks();
        // The highlight follows the element's new place.
        if (!m_pointed.isNone())
            pointAt(m_pointedPixel);
        emit redrawn();
    });

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto button = [&](const char *name, QAction *action, const QString &text) {
        auto *b = new QToolButton(content);
        b->setObjectName(QLatin1String(name));
        b->setDefaultAction(action);
        b->setText(text);
        b->setToolTip(action->text() + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        tools->addWidget(b);
    };
    button("fitButton",
           addViewAction(QStringLiteral("Вписать в окно"), QKeySequence(Qt::CTRL | Qt::Key_0),
                         &PreviewWindow::fitToWindow),
           QStringLiteral("Вписать"));
    button("pixelButton",
           addViewAction(QStringLiteral("Пиксель в пиксель"), QKeySequence(Qt::CTRL | Qt::Key_1),
                         &PreviewWindow::showRasterPixels),
           QStringLiteral("1:1"));
    button("naturalButton",
           addViewAction(QStringLiteral("Показать в натуральную величину"), QKeySequence(Qt::CTRL | Qt::Key_2),
                         &PreviewWindow::showNaturalSize),
           QStringLiteral("Натуральная величина"));
    tools->addStretch(1);
    // Below the picture, so the docked view stays narrow on small screens.
    m_rasterPixelsBox = new QCheckBox(QStringLiteral("Пиксели рисунка"), content);
    m_rasterPixelsBox->setObjectName(QStringLiteral("rasterPixelsBox"));
    m_rasterPixelsBox->setToolTip(QStringLiteral("Показать пиксели готового рисунка печати, как они будут записаны"));
    m_rasterPixelsBox->setFocusPolicy(Qt::NoFocus);
    connect(m_rasterPixelsBox, &QCheckBox::toggled, this, &PreviewWindow::setRasterPixelsShown);
    layout->addWidget(m_rasterPixelsBox);

    m_paintbox->setGrabTest([this](QPointF pixel) { return !elementAt(pixel).isNone(); });
    connect(m_paintbox, &ZoomView::hovered, this, &PreviewWindow::pointAt);
    connect(m_paintbox, &ZoomView::left, this, [this] {
        m_pointed = {};
        m_paintbox->setHighlight({});
    });
    connect(m_paintbox, &ZoomView::grabbed, this, [this](QPointF pixel) {
        m_grabbed = elementAt(pixel);
        m_grabPixel = pixel;
        emit elementPressed(m_grabbed);
    });
    connect(m_paintbox, &ZoomView::draggedTo, this, [this](QPointF pixel) {
        if (m_grabbed.kind == SealElementKind::RingTopText || m_grabbed.kind == SealElementKind::RingBottomText) {
            double degrees = angleOf(pixel) - angleOf(m_grabPixel);
            degrees -= 360 * std::round(degrees / 360); // the short way round
            emit ringTextDragged(m_grabbed.line, degrees);
        } else if (m_grabbed.kind == SealElementKind::CentrePicture) {
            emit pictureDragged(m_grabbed.line, (pixel - m_grabPixel) * mmPerPixel());
        }
    });
    connect(m_paintbox, &ZoomView::released, this, [this] {
        m_grabbed = {};
        emit dragFinished();
    });

    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (!floating)
            return;
        if (!std::exchange(m_placedOnce, true))
            placeBesideMainWindow();
        keepOnScreen();
    });
}

QAction *PreviewWindow::addViewAction(const QString &text, const QKeySequence &keys, void (PreviewWindow::*slot)())
{
    auto *action = new QAction(text, this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

void PreviewWindow::renderPicture(int side)
{
    if (m_rasterPixels) {
        // The final raster's own grid, shown as it is (the view stretches it without smoothing).
        const int resolution = std::clamp(m_document.controls.upDown[22], MinRasterResolution, MaxRasterResolution);
        QImage bitmap(resolution, resolution, QImage::Format_RGB16);
        m_renderer->request(m_document, bitmap, std::exchange(m_drawAtOnce, false));
        return;
    }
    const int pixels = std::clamp(int(std::lround(side * devicePixelRatioF())), 1, MaxRenderSide);
    QImage bitmap(pixels, pixels, QImage::Format_RGB16);
    m_renderer->request(m_document, bitmap, std::exchange(m_drawAtOnce, false),
                        supersampleFactor(pixels, MaxRenderSide));
}

void PreviewWindow::redraw()
{
    if (!isVisible())
        return;
    renderPicture(std::clamp(m_paintbox->side(), 1, MaxRenderSide));
}

double PreviewWindow::lastDrawMs() const
{
    return m_renderer->lastRenderMs();
}

SealElement PreviewWindow::elementAt(QPointF pixel) const
{
    const double scale = m_renderer->shownLogScale();
    if (scale <= 0)
        return {};
    return velunor::elementAt(m_renderer->shownLog(), pixel / scale);
}

double PreviewWindow::mmPerPixel() const
{
    const int width = m_paintbox->image().width();
    return width > 0 ? m_document.sealSizeMm / double(width) : 0;
}

void PreviewWindow::setFindingMarks(const QPainterPath &marksMm)
{
    m_marksMm = marksMm;
    placeMarks();
}

void PreviewWindow::placeMarks()
{
    const int width = m_paintbox->image().width();
    if (m_marksMm.isEmpty() || width <= 0 || m_document.sealSizeMm <= 0) {
        m_paintbox->setMarks({});
        return;
    }
    // The picture is the seal field, its centre the seal's.
    QTransform toPixels;
    toPixels.translate(width / 2.0, width / 2.0);
    toPixels.scale(double(width) / m_document.sealSizeMm, double(width) / m_document.sealSizeMm);
    m_paintbox->setMarks(toPixels.map(m_marksMm));
}

double PreviewWindow::angleOf(QPointF pixel) const
{
    const QImage &picture = m_paintbox->image();
    const QPointF centre(picture.width() / 2, picture.height() / 2);
    return std::atan2(pixel.y() - centre.y(), pixel.x() - centre.x()) * 180 / M_PI;
}

void PreviewWindow::pointAt(QPointF pixel)
{
    m_pointedPixel = pixel;
    const SealElement element = elementAt(pixel);
    if (element.isNone()) {
        if (!m_pointed.isNone())
            QToolTip::hideText();
        m_pointed = {};
        m_paintbox->setHighlight({});
        m_paintbox->unsetCursor();
        return;
    }
    const double scale = m_renderer->shownLogScale();
    m_paintbox->setHighlight(QTransform::fromScale(scale, scale).map(elementShape(m_renderer->shownLog(), element)));
    m_paintbox->setCursor(element.isText() && element.kind != SealElementKind::CentreText ? Qt::OpenHandCursor
                          : element.kind == SealElementKind::CentrePicture                ? Qt::SizeAllCursor
                                                                                          : Qt::PointingHandCursor);
    const QString name = elementName(element);
    if (name != elementName(m_pointed))
        QToolTip::showText(QCursor::pos(), name, m_paintbox);
    m_pointed = element;
}

void PreviewWindow::setRasterPixelsShown(bool shown)
{
    if (m_rasterPixels == shown)
        return;
    m_rasterPixels = shown;
    m_rasterPixelsBox->setChecked(shown);
    m_drawAtOnce = true;
    redraw();
}

void PreviewWindow::placeBesideMainWindow()
{
    if (!isFloating())
        return;
    QScreen *screen = m_mainWindow->screen();
    const QRect main = m_mainWindow->frameGeometry();
    const QRect room = screen ? screen->availableGeometry() : main;
    // Never larger than the screen, so the title bar and the close box stay reachable.
    const QSize border = frameGeometry().size() - size();
    const QSize most = room.size() - border;
    if (width() > most.width() || height() > most.height())
        resize(std::min(width(), most.width()), std::min(height(), most.height()));
    move(placeBeside(main, size() + border, room));
}

void PreviewWindow::keepOnScreen()
{
    if (!isFloating())
        return;
    const QScreen *s = screen() ? screen() : m_mainWindow->screen();
    if (!s)
        return;
    const QRect room = s->availableGeometry();
    QRect frame = frameGeometry();
    if (room.contains(frame))
        return;
    const QSize border = frame.size() - size();
    if (frame.width() > room.width() || frame.height() > room.height()) {
        resize(std::min(width(), room.width() - border.width()), std::min(height(), room.height() - border.height()));
        frame = frameGeometry();
    }
    const int x = std::clamp(frame.x(), room.x(), room.x() + room.width() - frame.width());
    const int y = std::clamp(frame.y(), room.y(), room.y() + room.height() - frame.height());
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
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
    if (!isFloating() || isMaximized() || isFullScreen())
        return;
    const QSize extra = size() - m_paintbox->size();
    resize(std::max(width(), side + extra.width()), std::max(height(), side + extra.height()));
    keepOnScreen();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    m_drawAtOnce = true;
    QDockWidget::showEvent(event);
    keepOnScreen();
    redraw();
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    QDockWidget::closeEvent(event);
    emit closedByUser();
}

} // namespace velunor
