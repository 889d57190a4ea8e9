#include "gui/main/exportdialog.h"

#include "document/sealdocument.h"
#include "document/wholefile.h"
#include "gui/main/exportextras.h"
#include "output/outputsize.h"
#include "widgets/backgroundjob.h"
#include "widgets/dialogs.h"
#include "widgets/filejob.h"
#include "widgets/numberfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace velunor {

namespace {

constexpr int PreviewSide = 200;

struct FormatEntry {
    ExportFormat format;
    const char16_t *name;
};
const FormatEntry Formats[] = {
    {ExportFormat::Pdf, u"PDF"},
    {ExportFormat::Svg, u"SVG"},
    {ExportFormat::TransparentPng, u"PNG с прозрачностью"},
    {ExportFormat::EngravingPng, u"Гравировка PNG 1 бит"},
    {ExportFormat::EngravingBmp, u"Гравировка BMP 1 бит"},
    {ExportFormat::EngravingTiff, u"Гравировка TIFF 1 бит"},
    {ExportFormat::Dxf, u"DXF (контуры в мм)"},
    {ExportFormat::ReliefPng, u"Рельеф для резины"},
};

bool isEngraving(ExportFormat f)
{
    return f == ExportFormat::EngravingPng || f == ExportFormat::EngravingBmp || f == ExportFormat::EngravingTiff;
}

QString settingsKey(const char *name)
{
    return QStringLiteral("export/") + QLatin1String(name);
}

} // namespace

ExportDialog::ExportDialog(const SealDocument &doc, const QImage &raster, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_raster(raster)
{
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(QStringLiteral("Экспорт печати"));
    QSettings settings;

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("exportFormat"));
    for (const FormatEntry &f : Formats) {
        if (f.format == ExportFormat::EngravingTiff && !tiffAvailable())
            continue;
        m_format->addItem(QString::fromUtf16(f.name), int(f.format));
    }
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("exportSource"));
    m_source->addItem(QStringLiteral("Макет"), int(ExportSource::Design));
    if (!raster.isNull())
        m_source->addItem(QStringLiteral("Готовый рисунок"), int(ExportSource::Raster));
    m_pixels = new WholeNumberBox(this);
    m_pixels->setObjectName(QStringLiteral("exportPixels"));
    m_pixels->setRange(MinOutputSide, MaxOutputSide);
    m_pixels->setSuffix(QStringLiteral(" точек"));
    m_dpi = new QComboBox(this);
    m_dpi->setObjectName(QStringLiteral("exportDpi"));
    m_dpi->setEditable(true);
    for (int p : EngravingDpiPresets)
        m_dpi->addItem(QString::number(p));
    m_mirror = new QCheckBox(QStringLiteral("Зеркально"), this);
    m_mirror->setObjectName(QStringLiteral("exportMirror"));
    m_negative = new QCheckBox(QStringLiteral("Негатив"), this);
    m_negative->setObjectName(QStringLiteral("exportNegative"));
    m_margin = new DecimalBox(this);
    m_margin->setObjectName(QStringLiteral("exportMargin"));
    m_margin->setRange(0, MaxEngravingMarginMm);
    m_margin->setSingleStep(0.1);
    m_margin->setSuffix(QStringLiteral(" мм"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("exportPreview"));
    m_preview->setFixedSize(PreviewSide, PreviewSide);
    m_preview->setFrameShape(QFrame::Box);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("exportFile"));
    auto *browseButton = new QPushButton(QStringLiteral("Обзор…"), this);
    browseButton->setObjectName(QStringLiteral("exportBrowse"));

    // The last choices.
    const int format = m_format->findData(settings.value(settingsKey("format"), int(ExportFormat::Pdf)).toInt());
    m_format->setCurrentIndex(std::max(format, 0));
    const int source = m_source->findData(settings.value(settingsKey("source"), 0).toInt());
    m_source->setCurrentIndex(std::max(source, 0));
    m_pixels->setValue(settings.value(settingsKey("pixels"), 1000).toInt());
    m_dpi->setCurrentText(settings.value(settingsKey("dpi"), 600).toString());
    m_mirror->setChecked(settings.value(settingsKey("mirror"), true).toBool());
    m_negative->setChecked(settings.value(settingsKey("negative"), false).toBool());
    m_margin->setValue(settings.value(settingsKey("margin"), EngravingOptions().marginMm).toDouble());
    m_file->setText(settings.value(settingsKey("file")).toString());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Формат:"), m_format);
    form->addRow(QStringLiteral("Источник:"), m_source);
    form->addRow(QStringLiteral("Размер:"), m_pixels);
    form->addRow(QStringLiteral("Разрешение, dpi:"), m_dpi);
    form->addRow(QString(), m_mirror);
    form->addRow(QString(), m_negative);
    form->addRow(QStringLiteral("Поле:"), m_margin);
    m_extras = new ExportExtras(form, this);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);
    form->addRow(QStringLiteral("Файл:"), fileRow);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(m_preview, 0, Qt::AlignTop);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *saveButton = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("exportSave"));
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("exportCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    for (QComboBox *box : {m_source, m_dpi})
        connect(box, &QComboBox::currentTextChanged, this, &ExportDialog::updatePreview);
    connect(m_pixels, &QSpinBox::valueChanged, this, &ExportDialog::updatePreview);
    connect(m_margin, &QDoubleSpinBox::valueChanged, this, &ExportDialog::updatePreview);
    connect(m_mirror, &QCheckBox::toggled, this, &ExportDialog::updatePreview);
    connect(m_negative, &QCheckBox::toggled, this, &ExportDialog::updatePreview);
    connect(m_extras, &ExportExtras::changed, this, &ExportDialog::updatePreview);
    connect(browseButton, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (confirm())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    formatChanged();
}

ExportOptions ExportDialog::options() const
{
    ExportOptions o;
    o.format = ExportFormat(m_format->currentData().toInt());
    o.source = ExportSource(m_source->currentData().toInt());
    o.pixels = m_pixels->value();
    o.engraving.dpi = QLocale().toDouble(m_dpi->currentText());
    if (!(o.engraving.dpi > 0))
        o.engraving.dpi = m_dpi->currentText().toDouble();
    o.engraving.mirror = m_mirror->isChecked();
    o.engraving.negative = m_negative->isChecked();
    o.engraving.marginMm = m_margin->value();
    m_extras->apply(o);
    return o;
}

QString ExportDialog::fileName() const
{
    return m_file->text();
}

void ExportDialog::setFileName(const QString &name)
{
    m_file->setText(name);
}

void ExportDialog::formatChanged()
{
    const ExportFormat f = ExportFormat(m_format->currentData().toInt());
    const bool engraving = isEngraving(f);
    const bool plate = engraving || f == ExportFormat::ReliefPng;
    m_pixels->setEnabled(f == ExportFormat::TransparentPng);
    for (QWidget *w :
         {static_cast<QWidget *>(m_dpi), static_cast<QWidget *>(m_mirror), static_cast<QWidget *>(m_margin)})
        w->setEnabled(plate);
    m_negative->setEnabled(engraving);
    m_extras->setFormat(f);
    // The name follows the format.
    const QString name = m_file->text();
    if (!name.isEmpty()) {
        const QFileInfo info(name);
        m_file->setText(info.path() + QLatin1Char('/') + info.completeBaseName() + exportExtension(f));
    }
    updatePreview();
}

void ExportDialog::updatePreview()
{
    const QImage image = exportPreview(m_doc, m_raster, options(), PreviewSide);
    m_preview->setPixmap(QPixmap::fromImage(image));
}

void ExportDialog::browse()
{
    const ExportFormat f = ExportFormat(m_format->currentData().toInt());
    const QString ext = exportExtension(f);
    QString filter;
    const QString chosen =
        chooseSaveFile(this, m_format->currentText() + QStringLiteral(" (*") + ext + QLatin1Char(')'), &filter);
    if (chosen.isEmpty())
        return;
    m_file->setText(chosen.endsWith(ext, Qt::CaseInsensitive) ? chosen : chosen + ext);
}

bool ExportDialog::confirm()
{
    const QString name = m_file->text().trimmed();
    if (name.isEmpty()) {
        showMessage(this, QStringLiteral("Укажите имя файла."));
        return false;
    }
    QString error;
    if (!checkExportOptions(m_doc, m_raster, options(), &error)) {
        showError(this, error);
        return false;
    }
    // A folder or a device is refused now, not once the file has been made.
    if (const QString problem = writableFileProblem(name); !problem.isEmpty()) {
        showError(this, writeFailure(name, problem));
        return false;
    }
    if (QFileInfo::exists(name) &&
        QMessageBox::question(this, windowTitle(), QStringLiteral("Файл %1 уже существует. Заменить?").arg(name)) !=
            QMessageBox::Yes)
        return false;
    remember();
    return true;
}

void ExportDialog::remember() const
{
    QSettings settings;
    const ExportOptions o = options();
    settings.setValue(settingsKey("format"), int(o.format));
    settings.setValue(settingsKey("source"), int(o.source));
    settings.setValue(settingsKey("pixels"), o.pixels);
    settings.setValue(settingsKey("dpi"), m_dpi->currentText());
    settings.setValue(settingsKey("mirror"), o.engraving.mirror);
    settings.setValue(settingsKey("negative"), o.engraving.negative);
    settings.setValue(settingsKey("margin"), o.engraving.marginMm);
    settings.setValue(settingsKey("file"), m_file->text());
    m_extras->remember();
}

bool showExportDialog(QWidget *parent, const SealDocument &doc, const QImage &raster, BackgroundJob &job,
                      ExportWritten written)
{
    if (job.running()) {
        showMessage(parent, jobBusyMessage());
        return false;
    }
    ExportDialog dialog(doc, raster, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return startExport(job, parent, doc, raster, dialog.options(), dialog.fileName().trimmed(), std::move(written));
}

bool startExport(BackgroundJob &job, QWidget *parent, const SealDocument &doc, const QImage &raster,
                 const ExportOptions &options, const QString &fileName, ExportWritten written)
{
    auto design = std::make_shared<const SealDocument>(doc);
    return startFileExport(
        job, parent, fileName,
        [design, raster, options](const ProgressCallback &progress, QString *error) {
            return exportSeal(*design, raster, options, error, progress);
        },
        std::move(written));
}

} // namespace velunor
