#include "gui/main/exportextras.h"

#include "widgets/numberfield.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <cmath>

namespace velunor {

namespace {

QString key(const char *name)
{
    return QStringLiteral("export/") + QLatin1String(name);
}

} // namespace

ExportExtras::ExportExtras(QFormLayout *form, QWidget *parent) : QObject(parent)
{
    QSettings settings;
    const ExportOptions defaults;
    m_impression = new QCheckBox(QStringLiteral("Оттиск"), parent);
    m_impression->setObjectName(QStringLiteral("exportImpression"));
    m_impression->setToolTip(QStringLiteral("Краска как на бумаге: не закрывает текст под печатью, а затемняет его"));
    m_opacity = new WholeNumberBox(parent);
    m_opacity->setObjectName(QStringLiteral("exportOpacity"));
    m_opacity->setRange(int(MinImpressionOpacity * 100), 100);
    m_opacity->setSuffix(QStringLiteral(" %"));
    m_shoulder = new DecimalBox(parent);
    m_shoulder->setObjectName(QStringLiteral("exportShoulder"));
    m_shoulder->setRange(MinShoulderDeg, MaxShoulderDeg);
    m_shoulder->setDecimals(1);
    m_shoulder->setSuffix(QStringLiteral("°"));
    m_depth = new DecimalBox(parent);
    m_depth->setObjectName(QStringLiteral("exportDepth"));
    m_depth->setRange(MinReliefDepthMm, MaxReliefDepthMm);
    m_depth->setSingleStep(0.1);
    m_depth->setSuffix(QStringLiteral(" мм"));
    m_surfaceBlack = new QCheckBox(QStringLiteral("Поверхность чёрная"), parent);
    m_surfaceBlack->setObjectName(QStringLiteral("exportSurfaceBlack"));
    m_greyLow = new WholeNumberBox(parent);
    m_greyLow->setObjectName(QStringLiteral("exportGreyLow"));
    m_greyHigh = new WholeNumberBox(parent);
    m_greyHigh->setObjectName(QStringLiteral("exportGreyHigh"));
    for (QSpinBox *box : {m_greyLow, m_greyHigh})
        box->setRange(0, 255);

    m_impression->setChecked(settings.value(key("impression"), false).toBool());
    m_opacity->setValue(settings.value(key("opacity"), int(std::lround(defaults.impression.opacity * 100))).toInt());
    m_shoulder->setValue(settings.value(key("shoulder"), defaults.relief.shoulderDeg).toDouble());
    m_depth->setValue(settings.value(key("depth"), defaults.relief.depthMm).toDouble());
    m_surfaceBlack->setChecked(settings.value(key("surfaceBlack"), !defaults.relief.surfaceWhite).toBool());
    m_greyLow->setValue(settings.value(key("greyLow"), defaults.relief.greyLow).toInt());
    m_greyHigh->setValue(settings.value(key("greyHigh"), defaults.relief.greyHigh).toInt());

    auto *impressionRow = new QHBoxLayout;
    impressionRow->addWidget(m_impression);
    m_opacityLabel = new QLabel(QStringLiteral("плотность"), parent);
    impressionRow->addWidget(m_opacityLabel);
    impressionRow->addWidget(m_opacity, 1);
    form->addRow(QString(), impressionRow);
    form->addRow(QStringLiteral("Угол плеча:"), m_shoulder);
    form->addRow(QStringLiteral("Глубина рельефа:"), m_depth);
    form->addRow(QString(), m_surfaceBlack);
    auto *greyRow = new QHBoxLayout;
    greyRow->addWidget(m_greyLow, 1);
    greyRow->addWidget(new QLabel(QStringLiteral("…"), parent));
    greyRow->addWidget(m_greyHigh, 1);
    form->addRow(QStringLiteral("Серый:"), greyRow);

    for (QCheckBox *box : {m_impression, m_surfaceBlack})
        connect(box, &QCheckBox::toggled, this, &ExportExtras::changed);
    for (QSpinBox *box : {m_opacity, m_greyLow, m_greyHigh})
        connect(box, &QSpinBox::valueChanged, this, &ExportExtras::changed);
    for (QDoubleSpinBox *box : {m_shoulder, m_depth})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ExportExtras::changed);
}

void ExportExtras::setFormat(ExportFormat format)
{
    const bool transparent = format == ExportFormat::TransparentPng;
    m_impression->setEnabled(transparent);
    m_opacity->setEnabled(transparent);
    m_opacityLabel->setEnabled(transparent);
    const bool relief = format == ExportFormat::ReliefPng;
    for (QWidget *w : std::initializer_list<QWidget *>{m_shoulder, m_depth, m_surfaceBlack, m_greyLow, m_greyHigh})
        w->setEnabled(relief);
}

void ExportExtras::apply(ExportOptions &options) const
{
    options.impression.enabled = m_impression->isChecked();
    options.impression.opacity = m_opacity->value() / 100.0;
    options.relief.shoulderDeg = m_shoulder->value();
    options.relief.depthMm = m_depth->value();
    options.relief.surfaceWhite = !m_surfaceBlack->isChecked();
    options.relief.greyLow = m_greyLow->value();
    options.relief.greyHigh = m_greyHigh->value();
}

void ExportExtras::remember() const
{
    QSettings settings;
    settings.setValue(key("impression"), m_impression->isChecked());
    settings.setValue(key("opacity"), m_opacity->value());
    settings.setValue(key("shoulder"), m_shoulder->value());
    settings.setValue(key("depth"), m_depth->value());
    settings.setValue(key("surfaceBlack"), m_surfaceBlack->isChecked());
    settings.setValue(key("greyLow"), m_greyLow->value());
    settings.setValue(key("greyHigh"), m_greyHigh->value());
}

} // namespace velunor
