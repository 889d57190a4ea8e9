#include "gui/creation/creationpage.h"

#include "document/sealdocument.h"
#include "gui/creation/clicktoolsgroup.h"
#include "gui/creation/printgroup.h"
#include "gui/creation/rasteredits.h"
#include "gui/creation/wordinsertion.h"
#include "gui/documenthost.h"
#include "output/pictureexport.h"
#include "output/sealexport.h"
#include "raster/clicktools.h"
#include "raster/rasterview.h"
#include "widgets/dialogs.h"
#include "widgets/fieldtext.h"
#include "widgets/filejob.h"
#include "widgets/imageview.h"
#include "widgets/labelededit.h"
#include "widgets/panellayout.h"
#include "widgets/reflowpair.h"
#include "widgets/updown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

namespace {
QScrollBar *scrollBar(const char *name, Qt::Orientation orientation, QWidget *parent)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setSingleStep(5);
    bar->setPageStep(20);
    bar->setRange(0, scrollMaximum(StartRasterResolution));
    bar->setValue(startScrollPosition(StartRasterResolution));
    if (orientation == Qt::Horizontal)
        bar->setFixedWidth(RasterViewSize);
    else
        bar->setFixedHeight(RasterViewSize);
    return bar;
}

const QString NoRasterMessage = QStringLiteral("Создайте печать!");
} // namespace

CreationPage::CreationPage(DocumentHost &host, const QString &workFolder, QWidget *parent)
    : QWidget(parent), m_host(host), m_workFolder(workFolder), m_raster(workFolder)
{
    setObjectName(QStringLiteral("CreationPage"));
    auto *group = new QGroupBox(QStringLiteral("Печать"), this);
    group->setObjectName(QStringLiteral("RasterGroup"));
    // As small as its controls; the rest of the page is for the editing tools.
    group->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("Создать"), group);
    QFont bold = SpeedButton3->font();
    bold.setBold(true);
    SpeedButton3->setFont(bold);
    SpeedButton3->setMinimumWidth(90);
    Edit13 = new LabeledEdit(QStringLiteral("Edit13"), QStringLiteral("Разрешение в пикселях"), group);
    UpDown22 = addArrows(Edit13, QStringLiteral("UpDown22"), group);
    UpDown22->setRange(MinRasterResolution, MaxRasterResolution);
    UpDown22->restorePosition(StartRasterResolution);

    Image5 = new ImageView(QStringLiteral("Image5"), QSize(RasterViewSize, RasterViewSize), false, group);
    ScrollBar1 = scrollBar("ScrollBar1", Qt::Horizontal, group);
    ScrollBar2 = scrollBar("ScrollBar2", Qt::Vertical, group);
    SpeedButton17 = toolButton("SpeedButton17", QStringLiteral("+"), group);
    SpeedButton17->setCheckable(true);
    SpeedButton17->setToolTip(QStringLiteral("Увеличение 1:1"));
    SpeedButton15 = toolButton("SpeedButton15", QStringLiteral("C"), group);
    SpeedButton15->setToolTip(QStringLiteral("В центр"));
    for (QToolButton *b : {SpeedButton17, SpeedButton15})
        b->setFixedSize(24, 24);

    auto *top = new QHBoxLayout;
    top->addWidget(SpeedButton3, 0, Qt::AlignBottom);
    top->addSpacing(12);
    top->addLayout(labelledField(Edit13, UpDown22));
    top->addStretch(1);

    // The view with its bars; they keep their places while hidden so nothing moves.
    auto *view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(Image5, 0, 0);
    view->addWidget(ScrollBar2, 0, 1);
    view->addWidget(ScrollBar1, 1, 0);
    auto *side = new QVBoxLayout;
    side->setSpacing(4);
    side->addWidget(SpeedButton17);
    side->addWidget(SpeedButton15);
    side->addStretch(1);
    auto *viewRow = new QHBoxLayout;
    viewRow->addLayout(view);
    viewRow->addSpacing(4);
    viewRow->addLayout(side);
    viewRow->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{Image5, ScrollBar1, ScrollBar2, SpeedButton17, SpeedButton15}) {
        keepPlaceWhenHidden(w);
        w->hide();
    }

    // The same as the tool bar's "W".
    auto *toWord = toolButton("SpeedButton43", QStringLiteral("Вставить в Word"), group);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(top);
    groupLayout->addLayout(viewRow);
    groupLayout->addWidget(toWord, 0, Qt::AlignLeft);
    groupLayout->addStretch(1);

    auto *tools = new QWidget(this);
    m_tools = new QGridLayout(tools);
    m_tools->setContentsMargins(0, 0, 0, 0);
    // The tools go below the seal group when the page is narrow.
    auto *pair = new ReflowPair(group, tools, 0, Qt::AlignTop | Qt::AlignLeft, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pair);
    layout->addStretch(1);
    m_rasterEdits = new RasterEdits(*this, m_host.document(), this);
    connectPanel(m_rasterEdits, m_host);
    m_tools->addWidget(m_rasterEdits, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    m_clickTools = new ClickToolsGroup(m_host.document(), *this, this);
    connectPanel(m_clickTools, m_host);
    connect(this, &CreationPage::viewMouse, m_clickTools, &ClickToolsGroup::onViewMouse);
    m_tools->addWidget(m_clickTools, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    m_printGroup = new PrintGroup(m_host.document(), *this, this);
    connectPanel(m_printGroup, m_host);
    m_tools->addWidget(m_printGroup, 2, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(m_clickTools, &ClickToolsGroup::inkColourChanged, m_printGroup, &PrintGroup::setMarkerColour);
    // "Коррекция" by click aims the correction lines of the editing tools, one line at a time.
    m_clickTools->setCorrection(
        [this](int x, int y, bool blur) { m_rasterEdits->correction(QPoint(x, y), false, blur); });
    Image5->installEventFilter(this);

    // While a job works on a copy of the raster or the design, nothing here may change them.
    connect(&m_job, &BackgroundJob::started, this, [this, group] {
        group->setEnabled(false);
        for (QWidget *tools : std::initializer_list<QWidget *>{m_rasterEdits, m_clickTools, m_printGroup})
            tools->setEnabled(false);
    });
    connect(&m_job, &BackgroundJob::progress, this, &CreationPage::reportProgress);
    connect(&m_job, &BackgroundJob::failed, this, [this](const QString &message) { showError(window(), message); });
    connect(&m_job, &BackgroundJob::finished, this, [this, group] {
        reportProgress(QString(), -1);
        group->setEnabled(true);
        for (QWidget *tools : std::initializer_list<QWidget *>{m_rasterEdits, m_clickTools, m_printGroup})
            tools->setEnabled(true);
    });

    ControlState &c = m_host.document().controls;
    m_binder.text(Edit13, c.edit(13));
    m_binder.position(UpDown22, c.upDown[22]);
    m_binder.check(SpeedButton17, c.speedButtonDown[17]);

    connect(SpeedButton3, &QToolButton::clicked, this, &CreationPage::SpeedButton3Click);
    connect(toWord, &QToolButton::clicked, this, [this] { SpeedButton42Click(*this, m_host.document()); });
    connect(SpeedButton17, &QToolButton::clicked, this, &CreationPage::SpeedButton17Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &CreationPage::SpeedButton15Click);
    // Both bars share one handler.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &CreationPage::showim);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &CreationPage::showim);
    connect(Edit13, &QLineEdit::textChanged, this, &CreationPage::Edit13Change);
    connect(UpDown22, &UpDown::clicked, this, &CreationPage::UpDown22Click);
}

void CreationPage::showDocument()
{
    m_binder.showAll();
    m_rasterEdits->showDocument();
    m_clickTools->showDocument();
    m_printGroup->showDocument();
    updateZoomControls();
    showim();
}

bool CreationPage::checkm()
{
    if (m_raster.created())
        return false;
    showMessage(window(), NoRasterMessage);
    return true;
}

void CreationPage::recordEdit(const QString &name)
{
    showim();
    emit rasterChanged(name, Image5->objectName());
}

bool CreationPage::isEdited() const
{
    return m_raster.created() && m_raster.image() != m_createdImage;
}

void CreationPage::showRaster(const QImage &image)
{
    if (image.isNull()) {
        m_raster = SealRaster(m_workFolder);
        m_createdImage = QImage();
        m_viewShown = false;
        for (QWidget *w :
             std::initializer_list<QWidget *>{Image5, ScrollBar1, ScrollBar2, SpeedButton17, SpeedButton15})
            w->hide();
        return;
    }
    const bool sameSize = m_viewShown && image.size() == m_raster.image().size();
    m_raster.install(image, true);
    if (sameSize)
        showim();
    else
        showCreated(image.width());
}

void CreationPage::showim()
{
    if (!m_viewShown)
        return;
    Image5->setImage(velunor::showim(m_raster.image(), SpeedButton17->isChecked(),
                                     QPoint(ScrollBar1->value(), ScrollBar2->value())));
}

void CreationPage::reportProgress(const QString &stage, int percent)
{
    if (percent < 0) {
        m_host.setStatusText(QString());
        m_lastPercent = -1;
        return;
    }
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    m_host.setStatusText(stage + QString::number(percent) + QLatin1Char('%'));
}

void CreationPage::SpeedButton3Click()
{
    // The seal is rendered in the background from a copy of the design: a cancelled render
    // leaves the raster as it was.
    if (!outlineIsSet(m_host.document())) {
        showMessage(window(), QStringLiteral("Установите форму!"));
        return;
    }
    const int n = UpDown22->position();
    writeInteger(Edit13, n);
    m_lastPercent = -1;
    auto design = std::make_shared<SealDocument>(m_host.document());
    auto picture = std::make_shared<QImage>();
    auto outcome = std::make_shared<PreviewOutcome>();
    m_job.start(
        [design, picture, outcome, n](const ProgressCallback &progress) {
            *picture = SealRaster::render(*design, n, progress, outcome.get());
        },
        [this, picture, outcome, n] {
            outcome->working.writeTo(m_host.document());
            m_raster.install(std::move(*picture), outcome->result == PreviewResult::Drawn);
            m_createdImage = m_raster.image();
            showCreated(n);
            if (m_raster.created())
                emit rasterChanged(QStringLiteral("создание рисунка"), SpeedButton3->objectName());
        });
}

void CreationPage::showCreated(int n)
{
    m_viewShown = true;
    Image5->show();
    SpeedButton17->show();
    for (QScrollBar *bar : {ScrollBar1, ScrollBar2}) {
        const QSignalBlocker quiet(bar); // one refresh at the end is enough
        bar->setMaximum(scrollMaximum(n));
        bar->setValue(startScrollPosition(n));
    }
    updateZoomControls();
    showim();
}

void CreationPage::N2Click()
{
    if (checkm())
        return;
    if (m_job.running()) {
        showMessage(window(), jobBusyMessage());
        return;
    }
    QString filter;
    const QString chosen = chooseSaveFile(window(), pictureFilter(), &filter);
    if (chosen.isEmpty())
        return;
    const PictureFormat format = pictureFormatFor(filter, chosen);
    const SealDocument &doc = m_host.document();
    const PictureTrueSize size{double(doc.sealSizeMm), doc.inkColor};
    startFileExport(
        m_job, window(), pictureFileName(chosen, format),
        [image = m_raster.image(), format, size](const ProgressCallback &progress, QString *error) {
            progress(exportStage(), 0);
            QByteArray bytes = encodePicture(image, format, size);
            if (bytes.isEmpty())
                *error = QStringLiteral("Не удалось подготовить рисунок печати.");
            else
                progress(exportStage(), 100);
            return bytes;
        },
        [this](const QString &fileName) { fileWritten(fileName); });
}

void CreationPage::fileWritten(const QString &path)
{
    m_host.showWrittenFile(path);
}

void CreationPage::SpeedButton18Click()
{
    m_printGroup->SpeedButton18Click();
}

QPoint CreationPage::viewToRaster(QPoint view) const
{
    return velunor::viewToRaster(view, SpeedButton17->isChecked(), QPoint(ScrollBar1->value(), ScrollBar2->value()),
                                 m_raster.image().size());
}

void CreationPage::markViewPixel(QPoint view, QRgb colour)
{
    QImage &picture = Image5->image();
    if (!picture.valid(view))
        return;
    picture.setPixel(view, colour);
    Image5->update(QRect(view, QSize(1, 1)));
}

void CreationPage::sendViewMouse(const ViewMouse &event)
{
    ViewMouse e = event;
    e.raster = viewToRaster(e.view);
    emit viewMouse(e);
}

bool CreationPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Image5)
        return QWidget::eventFilter(watched, event);
    ViewMouse e;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        e.kind = ViewMouse::Press;
        break;
    case QEvent::MouseButtonDblClick:
        e.kind = ViewMouse::Press, e.doubleClick = true;
        break;
    case QEvent::MouseMove:
        e.kind = ViewMouse::Move;
        break;
    case QEvent::MouseButtonRelease:
        e.kind = ViewMouse::Release;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    e.view = mouse->position().toPoint();
    e.button = mouse->button();
    e.buttons = mouse->buttons();
    e.modifiers = mouse->modifiers();
    if (m_raster.created())
        sendViewMouse(e);
    return false;
}

void CreationPage::SpeedButton17Click()
{
    updateZoomControls();
    showim();
}

void CreationPage::SpeedButton15Click()
{
    for (QScrollBar *bar : {ScrollBar1, ScrollBar2})
        bar->setValue(centredScrollPosition(bar->maximum()));
    showim();
}

void CreationPage::Edit13Change()
{
    const std::optional<int> n = readInteger(Edit13);
    if (!n)
        return;
    UpDown22->setPosition(*n); // the arrows clamp it to their range
}

void CreationPage::UpDown22Click()
{
    writeInteger(Edit13, UpDown22->position());
}

void CreationPage::updateZoomControls()
{
    const bool zoomed = m_viewShown && SpeedButton17->isChecked();
    ScrollBar1->setVisible(zoomed);
    ScrollBar2->setVisible(zoomed);
    SpeedButton15->setVisible(zoomed);
}

} // namespace velunor
