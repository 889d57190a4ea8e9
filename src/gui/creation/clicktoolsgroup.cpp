#include "gui/creation/clicktoolsgroup.h"

#include "document/sealdocument.h"
#include "gui/creation/rasteraccess.h"
#include "raster/rasterview.h"
#include "raster/sealraster.h"
#include "widgets/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace velunor {

namespace {
constexpr int LineCountArrows = 40; // "Кол-во линий" of the correction tools
constexpr QRgb StrokeMark = qRgb(255, 0, 0);

QSlider *colourBar(const char *name, QWidget *parent)
{
    auto *bar = new QSlider(Qt::Vertical, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 255);
    bar->setFixedHeight(90);
    return bar;
}

// The undo step of a click: "заливка", "коррекция".
QString clickToolName(ClickTool tool)
{
    return clickToolText(tool).toLower();
}

bool plainLeft(const ViewMouse &e)
{
    return e.modifiers == Qt::NoModifier && !e.doubleClick;
}

// The mouse keeps reporting to the view while a button is held outside it; only positions on
// the picture count, so a drag off the view neither fills nor aims off the raster.
bool onView(const ViewMouse &e)
{
    return QRect(0, 0, RasterViewSize, RasterViewSize).contains(e.view);
}
} // namespace

ClickToolsGroup::ClickToolsGroup(SealDocument &doc, RasterAccess &page, QWidget *parent)
    : QGroupBox(QStringLiteral("Инструменты"), parent), m_doc(doc), m_page(page),
      m_random([](int n) { return int(QRandomGenerator::global()->bounded(n)); })
{
    setObjectName(QStringLiteral("ClickToolsGroup"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (ClickTool t : {ClickTool::None, ClickTool::Fill, ClickTool::Correction})
        ComboBox2->addItem(clickToolText(t));
    ComboBox2->setCurrentIndex(-1);
    TrackBar2 = colourBar("TrackBar2", this);
    TrackBar3 = colourBar("TrackBar3", this);
    TrackBar4 = colourBar("TrackBar4", this);
    Shape3 = new QFrame(this);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setFixedSize(24, 24);
    SpeedButton33 = new QToolButton(this);
    SpeedButton33->setObjectName(QStringLiteral("SpeedButton33"));
    SpeedButton33->setText(QStringLiteral("Выбрать"));
    SpeedButton33->setFocusPolicy(Qt::TabFocus);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(new QLabel(QStringLiteral("На клик"), this), 0, 0, 1, 3);
    grid->addWidget(ComboBox2, 1, 0, 1, 3);
    int column = 0;
    for (auto [bar, caption] : {std::pair{TrackBar2, "R:"}, std::pair{TrackBar3, "G:"}, std::pair{TrackBar4, "B:"}}) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), 2, column, Qt::AlignHCenter);
        grid->addWidget(bar, 3, column, Qt::AlignHCenter);
        ++column;
    }
    auto *colour = new QVBoxLayout;
    colour->addWidget(new QLabel(QStringLiteral("Цвет"), this), 0, Qt::AlignHCenter);
    colour->addWidget(Shape3, 0, Qt::AlignHCenter);
    colour->addWidget(SpeedButton33, 0, Qt::AlignHCenter);
    colour->addStretch(1);
    grid->addLayout(colour, 2, 3, 2, 1);
    grid->setColumnStretch(4, 1);

    ControlState &c = doc.controls;
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [&c](const QString &t) { c.comboBox2 = t; });
    for (QSlider *bar : {TrackBar2, TrackBar3, TrackBar4})
        connect(bar, &QSlider::valueChanged, this, &ClickToolsGroup::TrackBar2Change);
    connect(SpeedButton33, &QToolButton::clicked, this, &ClickToolsGroup::SpeedButton33Click);
}

void ClickToolsGroup::showDocument()
{
    const SealDocument &doc = m_doc;
    const ControlState &c = doc.controls;
    const QSignalBlocker b1(ComboBox2), b2(TrackBar2), b3(TrackBar3), b4(TrackBar4);
    ComboBox2->setCurrentIndex(ComboBox2->findText(c.comboBox2));
    TrackBar2->setValue(c.trackBar[2]);
    TrackBar3->setValue(c.trackBar[3]);
    TrackBar4->setValue(c.trackBar[4]);
    // The design's own ink colour: a blur may have changed it after the bars were last moved.
    showSample(doc.inkColor);
    emit inkColourChanged(doc.inkColor);
}

ClickTool ClickToolsGroup::tool() const
{
    return clickToolFromText(ComboBox2->currentText());
}

void ClickToolsGroup::onViewMouse(const ViewMouse &e)
{
    switch (e.kind) {
    case ViewMouse::Press:
        Image5MouseDown(e);
        break;
    case ViewMouse::Move:
        Image5MouseMove(e);
        break;
    case ViewMouse::Release:
        Image5MouseUp(e);
        break;
    }
}

void ClickToolsGroup::Image5MouseDown(const ViewMouse &e)
{
    m_stroke.clear();
    if (tool() == ClickTool::Correction && e.button == Qt::LeftButton && e.buttons == Qt::LeftButton && plainLeft(e))
        recordPoint(e);
}

void ClickToolsGroup::Image5MouseMove(const ViewMouse &e)
{
    if (tool() == ClickTool::Correction && e.buttons == Qt::LeftButton && plainLeft(e))
        recordPoint(e);
}

void ClickToolsGroup::recordPoint(const ViewMouse &e)
{
    if (!onView(e) || !m_page.raster().image().rect().contains(e.raster))
        return;
    m_stroke.record(e.raster);
    m_page.markViewPixel(e.view, StrokeMark);
}

void ClickToolsGroup::Image5MouseUp(const ViewMouse &e)
{
    const ClickTool t = tool();
    if (t == ClickTool::None || m_page.checkm())
        return;
    SealDocument &doc = m_doc;
    if (t == ClickTool::Fill) {
        if (!onView(e) || !m_page.raster().image().rect().contains(e.raster))
            return;
        fillAt(m_page.raster().image(), e.raster, doc.inkColor);
        m_page.recordEdit(clickToolName(t));
        return;
    }
    if (!m_correction) {
        m_stroke.clear();
        m_page.showim(); // drops the stroke's red marks
        emit statusMessage(QStringLiteral("Коррекция пока недоступна"));
        return;
    }
    // A press that recorded nothing (another button, a modifier) leaves no point to aim at:
    // nothing is drawn and no undo step is stored.
    if (m_stroke.count() == 0) {
        m_page.showim();
        return;
    }
    const bool blur = doc.blurMode;
    const QString stage = correctionStage(blur);
    int last = -1;
    aimCorrection(m_stroke, doc.controls.upDown[LineCountArrows], blur, m_correction, m_random, [&](int percent) {
        if (percent != last)
            emit statusMessage(stage + QString::number(percent) + QLatin1Char('%'));
        last = percent;
    });
    m_stroke.clear();
    m_page.showim(); // drops the stroke's red marks, also when the lines changed nothing
    m_page.recordEdit(clickToolName(t));
}

void ClickToolsGroup::TrackBar2Change()
{
    SealDocument &doc = m_doc;
    const int r = TrackBar2->value(), g = TrackBar3->value(), b = TrackBar4->value();
    doc.controls.trackBar[2] = r;
    doc.controls.trackBar[3] = g;
    doc.controls.trackBar[4] = b;
    doc.inkColor = inkColourFromBars(r, g, b);
    showSample(doc.inkColor);
    emit inkColourChanged(doc.inkColor);
    emit statusMessage(inkColourStatus(r, g, b));
    emit changed();
}

void ClickToolsGroup::SpeedButton33Click()
{
    const std::optional<uint32_t> chosen = chooseColour(window(), m_doc.inkColor);
    if (!chosen)
        return;
    const std::array<int, 3> rgb = barsFromInkColour(*chosen);
    TrackBar2->setValue(rgb[0]);
    TrackBar3->setValue(rgb[1]);
    TrackBar4->setValue(rgb[2]);
}

void ClickToolsGroup::showSample(uint32_t colour)
{
    const QColor c(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    Shape3->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black; border-radius: 4px;").arg(c.name()));
}

} // namespace velunor
