#include "gui/stamp/stampwindow.h"

#include "document/exceptiontext.h"
#include "gui/stamp/stamppageview.h"
#include "widgets/jobprogress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace velunor {

namespace {

// The page is shown this many pixels per millimetre: an A4 page fits a laptop screen's height.
constexpr double ShownPixelsPerMm = 2.6;

QSettings placeSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velunor"), QStringLiteral("stamp"));
}

QDoubleSpinBox *number(QWidget *parent, const char *name, double low, double high, double step, int decimals,
                       const QString &suffix)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
    return box;
}

const std::pair<PageAnchor, const char *> Anchors[] = {
    {PageAnchor::TopLeft, "от левого верхнего угла"},   {PageAnchor::TopRight, "от правого верхнего угла"},
    {PageAnchor::BottomLeft, "от левого нижнего угла"}, {PageAnchor::BottomRight, "от правого нижнего угла"},
    {PageAnchor::Centre, "от центра страницы"},
};

} // namespace

StampWindow::StampWindow(const SealDocument &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("StampWindow"));
    setWindowTitle(QStringLiteral("Поставить печать на PDF"));
    askPassword = [this](const QString &file, bool again) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, QStringLiteral("Пароль"),
                                  (again ? QStringLiteral("Пароль не подошёл. ") : QString()) +
                                      QStringLiteral("Файл «%1» зашифрован. Пароль:").arg(QFileInfo(file).fileName()),
                                  QLineEdit::Password, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    confirmSigned = [this](const QString &file) {
        return QMessageBox::question(this, windowTitle(),
                                     QStringLiteral("Файл «%1» подписан электронной подписью. Печать сделает подпись "
                                                    "недействительной. Поставить печать всё равно?")
                                         .arg(QFileInfo(file).fileName()),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    askSavePath = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить как"), suggested,
                                            QStringLiteral("Документы PDF (*.pdf)"));
    };
    askOpenPath = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Документ PDF"), QString(),
                                            QStringLiteral("Документы PDF (*.pdf *.PDF)"));
    };
    buildControls();
    connect(&m_job, &BackgroundJob::failed, this, [this](const QString &message) { m_status->setText(message); });
    connect(&m_job, &BackgroundJob::stopped, this,
            [this] { m_status->setText(QStringLiteral("Остановлено; файл не записан.")); });
}

StampWindow::~StampWindow() = default;

void StampWindow::buildControls()
{
    m_view = new StampPageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setMinimumWidth(400); // room for a page beside the options on a 1024-pixel screen
    m_fileLabel = new QLabel(QStringLiteral("Документ не открыт"), this);
    m_fileLabel->setObjectName(QStringLiteral("StampFile"));
    auto *open = new QPushButton(QStringLiteral("Открыть PDF…"), this);
    open->setObjectName(QStringLiteral("StampOpen"));
    m_previous = new QPushButton(QStringLiteral("◀"), this);
    m_next = new QPushButton(QStringLiteral("▶"), this);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("StampPageNumber"));

    m_pagesText = new QLineEdit(QStringLiteral("all"), this);
    m_pagesText->setObjectName(QStringLiteral("StampPages"));
    m_pagesText->setToolTip(QStringLiteral("all, first, last, odd, even, номера и диапазоны: 1,3-5,last"));
    m_pageList = new QListWidget(this);
    m_pageList->setObjectName(QStringLiteral("StampPageList"));
    m_pageList->setMaximumHeight(110);
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("StampFrom"));
    for (const auto &[anchor, title] : Anchors)
        m_from->addItem(QString::fromUtf8(title), int(anchor));
    m_from->setCurrentIndex(2);
    m_x = number(this, "StampX", -1000, 1000, 1, 1, QStringLiteral(" мм"));
    m_y = number(this, "StampY", -1000, 1000, 1, 1, QStringLiteral(" мм"));
    m_x->setValue(50);
    m_y->setValue(50);
    m_rotate = number(this, "StampRotate", -360, 360, 1, 1, QStringLiteral("°"));
    m_scale = number(this, "StampScale", 1, 1000, 5, 0, QStringLiteral(" %"));
    m_scale->setValue(100);
    m_tilt = number(this, "StampTilt", 0, 45, 1, 1, QStringLiteral("°"));
    m_shift = number(this, "StampShift", 0, 100, 0.5, 1, QStringLiteral(" мм"));
    m_seed = new QSpinBox(this);
    m_seed->setObjectName(QStringLiteral("StampSeed"));
    m_seed->setRange(0, 999999);
    m_seed->setValue(int(freshSeed()));
    m_opacity = number(this, "StampOpacity", 0.1, 1, 0.05, 2, QString());
    m_opacity->setValue(0.9);
    m_multiply = new QCheckBox(QStringLiteral("Умножение: текст под печатью остаётся чёрным"), this);
    m_multiply->setObjectName(QStringLiteral("StampMultiply"));
    m_multiply->setChecked(true);
    m_flatten = new QSpinBox(this);
    m_flatten->setObjectName(QStringLiteral("StampFlatten"));
    m_flatten->setRange(0, MaxFlattenDpi);
    m_flatten->setSingleStep(50);
    m_flatten->setSpecialValueText(QStringLiteral("нет"));
    m_flatten->setSuffix(QStringLiteral(" dpi"));
    m_scanned = new QCheckBox(QStringLiteral("как отсканированный"), this);
    m_scanned->setObjectName(QStringLiteral("StampScanned"));
    m_save = new QPushButton(QStringLiteral("Сохранить как…"), this);
    m_save->setObjectName(QStringLiteral("StampSave"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StampStatus"));
    m_status->setWordWrap(true);

    auto *navigation = new QHBoxLayout;
    navigation->addWidget(m_previous);
    navigation->addWidget(m_pageLabel, 1, Qt::AlignCenter);
    navigation->addWidget(m_next);
    auto *left = new QVBoxLayout;
    left->addWidget(m_scroll, 1);
    left->addLayout(navigation);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Страницы:"), m_pagesText);
    form->addRow(QString(), m_pageList);
    form->addRow(QStringLiteral("Место:"), m_from);
    form->addRow(QStringLiteral("По горизонтали:"), m_x);
    form->addRow(QStringLiteral("По вертикали:"), m_y);
    form->addRow(QStringLiteral("Поворот:"), m_rotate);
    form->addRow(QStringLiteral("Масштаб:"), m_scale);
    form->addRow(QStringLiteral("Разброс наклона ±:"), m_tilt);
    form->addRow(QStringLiteral("Разброс сдвига ±:"), m_shift);
    form->addRow(QStringLiteral("Число разброса:"), m_seed);
    form->addRow(QStringLiteral("Непрозрачность:"), m_opacity);
    form->addRow(QString(), m_multiply);
    form->addRow(QStringLiteral("Вплавить:"), m_flatten);
    form->addRow(QString(), m_scanned);
    auto *right = new QVBoxLayout;
    right->addWidget(m_fileLabel);
    right->addWidget(open);
    right->addLayout(form);
    right->addWidget(m_save);
    right->addWidget(new JobProgress(m_job, this, this));
    right->addWidget(m_status);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    // As large as it likes to be, but never larger than the screen it opens on.
    QSize size(1080, 860);
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(20, 40));
    resize(size);

    connect(open, &QPushButton::clicked, this, &StampWindow::openClicked);
    connect(m_save, &QPushButton::clicked, this, &StampWindow::saveClicked);
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_view, &StampPageView::moved, this, &StampWindow::markMoved);
    connect(m_pagesText, &QLineEdit::textEdited, this, &StampWindow::pagesTextChanged);
    connect(m_pageList, &QListWidget::itemChanged, this, &StampWindow::pageChecked);
    connect(m_from, &QComboBox::currentIndexChanged, this, [this] {
        // The mark stays where it is on the page; only the numbers are measured anew.
        const std::optional<PageFrame> frame = m_preview.frame(m_page);
        if (!frame)
            return placementChanged();
        const QSizeF seen = frame->seenSizeMm();
        const QPointF centre = m_view->markCentreMm() - jitterFor(placement().variation, m_page).offsetMm;
        const auto anchor = PageAnchor(m_from->currentData().toInt());
        const QPointF corner = seenPoint(seen, anchor, QPointF(0, 0));
        const QPointF d = centre - corner;
        const bool fromRight = anchor == PageAnchor::TopRight || anchor == PageAnchor::BottomRight;
        const bool fromBottom = anchor == PageAnchor::BottomLeft || anchor == PageAnchor::BottomRight;
        const QSignalBlocker bx(m_x), by(m_y);
        m_x->setValue(fromRight ? -d.x() : d.x());
        m_y->setValue(fromBottom ? -d.y() : d.y());
        placementChanged();
    });
    for (QDoubleSpinBox *box : {m_x, m_y, m_rotate, m_scale, m_tilt, m_shift, m_opacity})
        connect(box, &QDoubleSpinBox::valueChanged, this, &StampWindow::placementChanged);
    connect(m_seed, &QSpinBox::valueChanged, this, &StampWindow::placementChanged);
    connect(m_multiply, &QCheckBox::toggled, this, &StampWindow::placementChanged);
    connect(m_flatten, &QSpinBox::valueChanged, this, [this](int dpi) {
        if (dpi > 0 && dpi < MinFlattenDpi)
            m_flatten->setValue(MinFlattenDpi);
        m_scanned->setEnabled(m_flatten->value() > 0);
    });
    m_scanned->setEnabled(false);
    m_save->setEnabled(false);
}

void StampWindow::openClicked()
{
    const QString path = askOpenPath();
    if (!path.isEmpty())
        openDocument(path);
}

bool StampWindow::openDocument(const QString &path)
{
    // The seal as the document is now: opening a document is when the user comes to stamp.
    QString error;
    m_mark = sealMark(m_document, QStringLiteral("печать"), &error);
    if (!m_mark) {
        m_status->setText(error);
        return false;
    }
    m_markPicture = renderMark(*m_mark, m_pixelsPerMm * 25.4);
    PdfProblem problem = m_preview.open(path, QString(), &error);
    bool again = false;
    while (problem == PdfProblem::NeedsPassword || problem == PdfProblem::WrongPassword) {
        const std::optional<QString> password = askPassword(path, again);
        if (!password)
            break;
        problem = m_preview.open(path, *password, &error);
        again = true;
    }
    if (problem != PdfProblem::None) {
        m_status->setText(error);
        return false;
    }
    m_fileLabel->setText(QFileInfo(path).fileName());
    m_status->setText(m_preview.isSigned() ? QStringLiteral("Документ подписан электронной подписью: печать сделает "
                                                            "подпись недействительной.")
                                           : QString());
    {
        const QSignalBlocker block(m_pageList);
        m_pageList->clear();
        for (int i = 0; i < m_preview.pageCount(); ++i) {
            auto *item = new QListWidgetItem(QStringLiteral("Страница %1").arg(i + 1), m_pageList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    m_pagesText->setText(QStringLiteral("all"));
    m_page = 0;
    recallPlace();
    m_save->setEnabled(m_preview.pageCount() > 0);
    showPage(0);
    return true;
}

void StampWindow::showPage(int index)
{
    if (!m_preview.isOpen() || index < 0 || index >= m_preview.pageCount())
        return;
    m_page = index;
    m_pageLabel->setText(QStringLiteral("Страница %1 из %2").arg(index + 1).arg(m_preview.pageCount()));
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < m_preview.pageCount());
    // The picture is of the page as seen; at ShownPixelsPerMm it is the page's millimetres times
    // that whatever its UserUnit, which poppler does not apply.
    const std::optional<PageFrame> frame = m_preview.frame(index);
    QImage page = m_preview.render(index, m_pixelsPerMm * 25.4);
    if (frame && !page.isNull()) {
        const QSizeF seen = frame->seenSizeMm() * m_pixelsPerMm;
        if (std::abs(page.width() - seen.width()) > 2)
            page = page.scaled(seen.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_view->setPage(page, m_pixelsPerMm);
    updateView();
}

MarkPlacement StampWindow::placement() const
{
    MarkPlacement p;
    p.from = PageAnchor(m_from->currentData().toInt());
    p.atMm = QPointF(m_x->value(), m_y->value());
    p.rotateDeg = m_rotate->value();
    p.scalePercent = m_scale->value();
    p.variation = {m_tilt->value(), m_shift->value(), uint64_t(m_seed->value())};
    p.opacity = m_opacity->value();
    p.multiply = m_multiply->isChecked();
    if (const std::optional<PageSelection> pages = PageSelection::parse(m_pagesText->text()))
        p.pages = *pages;
    return p;
}

void StampWindow::updateView()
{
    if (!m_preview.isOpen())
        return;
    const std::optional<PageFrame> frame = m_preview.frame(m_page);
    if (!frame)
        return;
    const MarkPlacement p = placement();
    // The page's own tilt and shift, as this page will get them.
    const PageJitter jitter = jitterFor(p.variation, m_page);
    const std::optional<std::vector<int>> pages = p.pages.pages(m_preview.pageCount());
    const bool stamped = pages && std::binary_search(pages->begin(), pages->end(), m_page);
    const QPointF centre = seenPoint(frame->seenSizeMm(), p.from, p.atMm) + jitter.offsetMm;
    m_view->setMark(stamped ? m_markPicture : QImage(), centre, p.rotateDeg + jitter.angleDeg, p.scalePercent / 100,
                    p.opacity, p.multiply);
}

void StampWindow::placementChanged()
{
    updateView();
}

void StampWindow::markMoved(QPointF deltaMm)
{
    const auto anchor = PageAnchor(m_from->currentData().toInt());
    const bool fromRight = anchor == PageAnchor::TopRight || anchor == PageAnchor::BottomRight;
    const bool fromBottom = anchor == PageAnchor::BottomLeft || anchor == PageAnchor::BottomRight;
    const QSignalBlocker bx(m_x), by(m_y);
    m_x->setValue(m_x->value() + (fromRight ? -deltaMm.x() : deltaMm.x()));
    m_y->setValue(m_y->value() + (fromBottom ? -deltaMm.y() : deltaMm.y()));
    updateView();
}

void StampWindow::pagesTextChanged()
{
    QString error;
    const std::optional<PageSelection> selection = PageSelection::parse(m_pagesText->text(), &error);
    const std::optional<std::vector<int>> pages =
        selection ? selection->pages(m_preview.pageCount(), &error) : std::nullopt;
    m_status->setText(pages ? QString() : error);
    if (pages) {
        const QSignalBlocker block(m_pageList);
        for (int i = 0; i < m_pageList->count(); ++i)
            m_pageList->item(i)->setCheckState(std::binary_search(pages->begin(), pages->end(), i) ? Qt::Checked
                                                                                                   : Qt::Unchecked);
    }
    updateView();
}

void StampWindow::pageChecked()
{
    std::vector<int> pages;
    for (int i = 0; i < m_pageList->count(); ++i) {
        if (m_pageList->item(i)->checkState() == Qt::Checked)
            pages.push_back(i);
    }
    m_pagesText->setText(PageSelection::textFor(pages, m_pageList->count()));
    m_status->setText(pages.empty() ? QStringLiteral("Ни одна страница не выбрана.") : QString());
    updateView();
}

QString StampWindow::paperKey() const
{
    const std::optional<PageFrame> frame = m_preview.frame(m_page);
    if (!frame)
        return {};
    const QSizeF seen = frame->seenSizeMm();
    return QStringLiteral("place/%1x%2").arg(std::lround(seen.width())).arg(std::lround(seen.height()));
}

void StampWindow::rememberPlace() const
{
    const QString key = paperKey();
    if (key.isEmpty())
        return;
    QSettings settings = placeSettings();
    settings.setValue(key, QStringList{QString::number(m_from->currentIndex()), QString::number(m_x->value()),
                                       QString::number(m_y->value()), QString::number(m_rotate->value())});
}

void StampWindow::recallPlace()
{
    const QString key = paperKey();
    const QStringList saved = placeSettings().value(key).toStringList();
    if (saved.size() != 4)
        return;
    const QSignalBlocker bf(m_from), bx(m_x), by(m_y), br(m_rotate);
    m_from->setCurrentIndex(std::clamp(saved[0].toInt(), 0, m_from->count() - 1));
    m_x->setValue(saved[1].toDouble());
    m_y->setValue(saved[2].toDouble());
    m_rotate->setValue(saved[3].toDouble());
}

QString StampWindow::suggestedName() const
{
    const QFileInfo document(m_preview.path());
    return document.dir().filePath(document.completeBaseName() + QStringLiteral(" — с печатью.pdf"));
}

StampRequest StampWindow::request(const QString &output) const
{
    StampRequest request;
    request.input = m_preview.path();
    request.output = output;
    request.password = m_preview.password();
    request.allowSigned = m_preview.isSigned();
    if (m_mark) {
        StampMark mark = *m_mark;
        mark.placement = placement();
        request.marks.push_back(mark);
    }
    request.flatten.dpi = m_flatten->value();
    request.flatten.scanned = m_scanned->isChecked() && m_flatten->value() > 0;
    request.flatten.seed = uint64_t(m_seed->value());
    return request;
}

void StampWindow::saveClicked()
{
    if (!m_preview.isOpen())
        return;
    const QString path = askSavePath(suggestedName());
    if (!path.isEmpty())
        saveTo(path);
}

void StampWindow::saveTo(const QString &path)
{
    if (!m_preview.isOpen() || m_job.running())
        return;
    QString error;
    if (!PageSelection::parse(m_pagesText->text(), &error) || !checkPlacement(placement(), &error)) {
        m_status->setText(error);
        return;
    }
    if (m_preview.isSigned() && !confirmSigned(m_preview.path()))
        return;
    rememberPlace();
    m_outcome.reset();
    m_status->setText(QString());
    auto result = std::make_shared<StampOutcome>();
    StampRequest job = request(path);
    m_job.start(
        [job, result](const ProgressCallback &progress) mutable {
            job.progress = progress;
            *result = stampPdf(job);
        },
        [this, result] {
            m_outcome = *result;
            QStringList lines = result->warnings;
            if (result->ok())
                lines.prepend(QStringLiteral("Печать поставлена на %1 стр. из %2.")
                                  .arg(result->pagesStamped)
                                  .arg(result->pageCount));
            else
                lines.prepend(result->error);
            m_status->setText(lines.join(QLatin1Char('\n')));
        });
}

} // namespace velunor
