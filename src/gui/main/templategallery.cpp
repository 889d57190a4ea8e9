#include "gui/main/templategallery.h"

#include "render/preview.h"
#include "templates/sealtemplates.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velunor {

namespace {
constexpr int Thumbnail = 160;
constexpr int ThumbnailOversampling = 3;
} // namespace

TemplateGallery::TemplateGallery(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TemplateGallery"));
    setWindowTitle(QStringLiteral("Создать по образцу"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("TemplateList"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(Thumbnail, Thumbnail));
    m_list->setGridSize(QSize(Thumbnail + 60, Thumbnail + 50));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setWordWrap(true);
    for (const SealTemplate &t : sealTemplates()) {
        SealDocument doc = t.build();
        // Drawn larger and scaled down: small letters drawn straight at thumbnail size lose
        // their strokes and look broken.
        QImage picture(Thumbnail * ThumbnailOversampling, Thumbnail * ThumbnailOversampling, QImage::Format_RGB32);
        picture.fill(Qt::white);
        preview(doc, picture, false);
        const QImage thumbnail = picture.scaled(Thumbnail, Thumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), t.title, m_list);
        item->setData(Qt::UserRole, t.name);
    }
    m_list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Создать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(4 * (Thumbnail + 60) + 40, 2 * (Thumbnail + 50) + 80);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString TemplateGallery::chosenName() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace velunor
