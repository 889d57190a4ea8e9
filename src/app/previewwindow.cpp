#include "app/previewwindow.h"

#include "app/imageview.h"
#include "document/sealdocument.h"
#include "render/liverender.h"
#include "render/preview.h"

#include <QCloseEvent>
#include <utility>
#include <QVBoxLayout>

namespace velunor {

PreviewWindow::PreviewWindow(SealDocument &document, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_document(document), m_mainWindow(mainWindow),
      m_paintbox(new ImageView(QStringLiteral("paintbox1"), QSize(ClientSide, ClientSide), true, this)),
      m_renderer(new LiveRenderer(this))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Просмотр"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paintbox);
    setFixedSize(ClientSide, ClientSide);

    QImage bitmap(ClientSide, ClientSide, QImage::Format_RGB16);
    bitmap.fill(Qt::white);
    m_paintbox->setImage(bitmap);
    placeBesideMainWindow();

    connect(m_renderer, &LiveRenderer::rendered, this, [this](const QImage &picture, const PreviewOutcome &outcome) {
        // Without an outline the picture keeps what it showed.
        if (outcome.result != PreviewResult::NotDrawn && picture.size() == m_paintbox->image().size())
            m_paintbox->setImage(picture);
        outcome.working.writeTo(m_document);
        m_paintbox->update();
        emit redrawn();
    });
}

void PreviewWindow::redraw()
{
    if (!isVisible())
        return;
    m_renderer->request(m_document, m_paintbox->image(), std::exchange(m_drawAtOnce, false));
}

void PreviewWindow::placeBesideMainWindow()
{
    const QRect main = m_mainWindow->frameGeometry();
    const int ownHeight = frameGeometry().height();
    move(main.x() + main.width(), main.y() + main.height() / 2 - ownHeight / 2);
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    m_drawAtOnce = true;
    placeBesideMainWindow();
    QWidget::showEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize client = size();
    if (m_paintbox->image().size() != client) {
        QImage bitmap(client, QImage::Format_RGB16);
        bitmap.fill(Qt::white);
        m_paintbox->setImage(bitmap);
    }
    m_drawAtOnce = true;
    redraw();
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closedByUser();
}

} // namespace velunor
