#include "gui/centre/centrepicturepanel.h"

#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "widgets/colourswatch.h"
#include "widgets/dialogs.h"
#include "widgets/fieldtext.h"
#include "widgets/imageview.h"
#include "widgets/labelededit.h"
#include "widgets/numberfield.h"
#include "widgets/panellayout.h"
#include "widgets/picturedialogs.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velunor {

namespace {
constexpr int SlotArrows = 32;
constexpr int EnabledBox = 12;
constexpr int AutoSizeBox = 13;
constexpr int ColourPanel = 5;
constexpr int BrightnessBar = 1;

QString enabledCaption(int slot)
{
    return QStringLiteral("Рисунок %1 в центре").arg(slot);
}

// Caption above, field and arrows below.
void addField(QGridLayout *grid, int row, int column, LabeledEdit *edit, UpDown *arrows)
{
    grid->addWidget(edit->editLabel(), row, column, 1, 2);
    auto *line = new QHBoxLayout;
    line->setSpacing(1);
    line->addWidget(edit);
    line->addWidget(arrows);
    line->addStretch(1);
    grid->addLayout(line, row + 1, column, 1, 2);
}
} // namespace

CentrePicturePanel::CentrePicturePanel(SealDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("CentrePicturePanel"));
    ControlState &c = doc.controls;
    auto *group = new QGroupBox(QStringLiteral("Рисунки в центре"), this);

    m_slotArrows = new UpDown(QStringLiteral("UpDown32"), group);
    m_slotArrows->setRange(1, PictureSlotCount);
    m_slotArrows->setToolTip(QStringLiteral("Переключение рисунков"));
    m_enabled = new QCheckBox(group);
    m_enabled->setObjectName(QStringLiteral("CheckBox12"));

    m_picture = new ImageView(QStringLiteral("Image4"), QSize(150, 150), true, group);
    m_open = new QToolButton(group);
    m_open->setObjectName(QStringLiteral("SpeedButton16"));
    m_open->setText(QStringLiteral("Открыть"));
    m_open->setFocusPolicy(Qt::TabFocus);

    m_brightnessLabel = new QLabel(QStringLiteral("Яркость"), group);
    m_brightnessLabel->setObjectName(QStringLiteral("Label27"));
    m_brightness = new QSlider(Qt::Horizontal, group);
    m_brightness->setObjectName(QStringLiteral("TrackBar1"));
    m_brightness->setRange(0, 254);
    m_brightness->setFixedWidth(150);

    m_autoSize = new QCheckBox(QStringLiteral("Авторазмер"), group);
    m_autoSize->setObjectName(QStringLiteral("CheckBox13"));
    m_width = boundField("LabeledEdit11", QStringLiteral("Ширина в %"), c.labeledEdit(11), group);
    m_widthArrows = new UpDown(QStringLiteral("UpDown27"), group);
    m_widthArrows->setRange(int(Range::Percent.minimum), int(Range::Percent.maximum));
    m_widthArrows->setAssociate(m_width);
    m_height = boundField("LabeledEdit12", QStringLiteral("Высота в %"), c.labeledEdit(12), group);
    m_heightArrows = new UpDown(QStringLiteral("UpDown28"), group);
    m_heightArrows->setRange(int(Range::Percent.minimum), int(Range::Percent.maximum));
    m_heightArrows->setAssociate(m_height);

    m_offsetLabel = new QLabel(QStringLiteral("Смещение"), group);
    m_offsetLabel->setObjectName(QStringLiteral("Label33"));
    m_offsetX = boundField("LabeledEdit15", QStringLiteral("По X"), c.labeledEdit(15), group);
    m_offsetXArrows = new UpDown(QStringLiteral("UpDown31"), group);
    m_offsetY = boundField("LabeledEdit14", QStringLiteral("По Y"), c.labeledEdit(14), group);
    m_offsetYArrows = new UpDown(QStringLiteral("UpDown30"), group);

    m_colour = new ColourSwatch(QStringLiteral("Panel5"), QStringLiteral("Выбрать цвет"), group);
    m_colour->setFixedWidth(150);
    m_outline = boundField("LabeledEdit13", QStringLiteral("Толщина обвода"), c.labeledEdit(13), group);
    auto *outlineArrows = new UpDown(QStringLiteral("UpDown29"), group);

    // Left: switch, picture, "Открыть", brightness, colour. Right: sizes and offsets.
    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(m_slotArrows);
    switchRow->addWidget(m_enabled);
    switchRow->addStretch(1);

    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(m_picture);
    left->addWidget(m_open);
    left->addWidget(m_brightnessLabel);
    left->addWidget(m_brightness);
    left->addWidget(m_colour);
    left->addStretch(1);

    auto *right = new QGridLayout;
    right->setVerticalSpacing(2);
    right->setHorizontalSpacing(8);
    right->addWidget(m_autoSize, 0, 0, 1, 2);
    addField(right, 1, 0, m_width, m_widthArrows);
    addField(right, 3, 0, m_height, m_heightArrows);
    right->addWidget(m_offsetLabel, 5, 0, 1, 2);
    addField(right, 6, 0, m_offsetX, m_offsetXArrows);
    addField(right, 8, 0, m_offsetY, m_offsetYArrows);
    right->setRowMinimumHeight(10, 12);
    addField(right, 11, 0, m_outline, outlineArrows);
    right->setRowStretch(13, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(8);
    columns->addLayout(right);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(6, 4, 6, 6);
    groupLayout->addLayout(switchRow);
    groupLayout->addLayout(columns, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    // A slot that is switched off hides its controls but keeps their place, so the page does
    // not change its layout while the user steps through the slots.
    for (QWidget *w : slotControls())
        keepPlaceWhenHidden(w);

    showDocument();

    // Handlers; each stores into the slot the panel shows.
    connect(m_slotArrows, &UpDown::clicked, this, &CentrePicturePanel::slotSwitched);
    connect(m_enabled, &QCheckBox::toggled, this, &CentrePicturePanel::enabledToggled);
    connect(m_autoSize, &QCheckBox::toggled, this, [this, &c](bool on) {
        c.checkBox[AutoSizeBox] = on;
        m_doc.pictureAutoSize.at(slotIndex()) = on;
        emit changed();
    });
    const auto slot = [this] { return int(slotIndex()); };
    auto percent = [this, slot](LabeledEdit *edit, UpDown *arrows, int n, auto &values, const char *stored) {
        NumberField::attach(edit, NumberField::Kind::Integer)->setStoredField(stored, slot);
        connect(edit, &QLineEdit::textChanged, this, [this, edit, arrows, n, &values] {
            m_doc.controls.upDown[n] = arrows->position();
            if (const std::optional<int> v = readInteger(edit)) {
                values.at(slotIndex()) = *v;
                emit changed();
            }
        });
        connect(arrows, &UpDown::positionChanged, this, [this, n](int p) { m_doc.controls.upDown[n] = p; });
    };
    percent(m_width, m_widthArrows, 27, doc.pictureWidthPercent, "pictureWidthPercent");
    percent(m_height, m_heightArrows, 28, doc.pictureHeightPercent, "pictureHeightPercent");
    auto offset = [this, slot](LabeledEdit *edit, auto &values, const char *stored) {
        NumberField::attach(edit, NumberField::Kind::Real)->setStoredField(stored, slot);
        connect(edit, &QLineEdit::textChanged, this, [this, edit, &values] {
            if (const std::optional<double> v = readNumber(edit)) {
                values.at(slotIndex()) = *v;
                emit changed();
            }
        });
    };
    offset(m_offsetX, doc.pictureOffsetXMm, "pictureOffsetXMm");
    offset(m_offsetY, doc.pictureOffsetYMm, "pictureOffsetYMm");
    attachStepper(m_offsetXArrows, m_offsetX, StepperKind::Incr4, doc);
    attachStepper(m_offsetYArrows, m_offsetY, StepperKind::Incr4, doc);
    NumberField::attach(m_outline, NumberField::Kind::Real)
        ->setStoredField("centreOutlineMm")
        ->setLimit(NumberField::atLeast(Range::Length.minimum));
    connect(m_outline, &QLineEdit::textChanged, this, [this] {
        const std::optional<double> v = readNumber(m_outline);
        if (!v)
            return;
        m_doc.centreOutlineMm = *v;
        emit changed();
    });
    attachStepper(outlineArrows, m_outline, StepperKind::Incr3, doc);
    connect(m_colour, &ColourSwatch::coloursChanged, this, [&c](uint32_t colour, uint32_t caption) {
        c.panel[ColourPanel] = {colour, caption};
    });
    connect(m_colour, &ColourSwatch::clicked, this, &CentrePicturePanel::colourClicked);
    connect(m_open, &QToolButton::clicked, this, &CentrePicturePanel::openClicked);
    // The brightness only matters for the next picture opened: no redraw.
    connect(m_brightness, &QSlider::valueChanged, this, [&c](int v) { c.trackBar[BrightnessBar] = v; });
}

size_t CentrePicturePanel::slotIndex() const
{
    return size_t(std::clamp(m_doc.currentPictureSlot, 1, PictureSlotCount) - 1);
}

void CentrePicturePanel::slotSwitched()
{
    m_doc.controls.upDown[SlotArrows] = m_slotArrows->position();
    m_doc.currentPictureSlot = PictureSlotCount + 1 - m_slotArrows->position();
    showSlot();
}

void CentrePicturePanel::chooseSlot(int slot)
{
    m_slotArrows->setPosition(PictureSlotCount + 1 - slot);
    slotSwitched();
}

void CentrePicturePanel::showSlot()
{
    const size_t i = slotIndex();
    const int slot = int(i) + 1;
    m_picture->setImage(m_doc.pictureBitmaps.at(i));
    // The fields' handlers store the same values back into the slot now shown.
    m_enabled->setText(enabledCaption(slot));
    m_enabled->setChecked(m_doc.pictureEnabled.at(i));
    m_doc.controls.checkBox[EnabledBox] = m_doc.pictureEnabled.at(i);
    setSlotControlsVisible(m_doc.pictureEnabled.at(i));
    m_colour->showColour(m_doc.pictureColor.at(i));
    m_autoSize->setChecked(m_doc.pictureAutoSize.at(i));
    m_doc.controls.checkBox[AutoSizeBox] = m_doc.pictureAutoSize.at(i);
    writeInteger(m_width, m_doc.pictureWidthPercent.at(i));
    writeInteger(m_height, m_doc.pictureHeightPercent.at(i));
    writeNumber(m_offsetX, m_doc.pictureOffsetXMm.at(i));
    writeNumber(m_offsetY, m_doc.pictureOffsetYMm.at(i));
}

void CentrePicturePanel::enabledToggled(bool on)
{
    m_doc.controls.checkBox[EnabledBox] = on;
    m_doc.pictureEnabled.at(slotIndex()) = on;
    setSlotControlsVisible(on);
    emit changed();
}

QList<QWidget *> CentrePicturePanel::slotControls() const
{
    // The captions of the labelled fields go with their fields.
    return {m_picture,     m_open,         m_colour,        m_brightnessLabel, m_brightness,
            m_autoSize,    m_width,        m_height,        m_offsetY,         m_offsetX,
            m_widthArrows, m_heightArrows, m_offsetXArrows, m_offsetYArrows,   m_offsetLabel};
}

void CentrePicturePanel::setSlotControlsVisible(bool visible)
{
    for (QWidget *w : slotControls())
        w->setVisible(visible);
}

void CentrePicturePanel::openClicked()
{
    if (!openCentrePicture(window(), m_doc))
        return;
    m_picture->setImage(m_doc.pictureBitmaps.at(slotIndex()));
    emit changed();
}

void CentrePicturePanel::colourClicked()
{
    const std::optional<uint32_t> c = chooseColour(window(), m_doc.pictureColor.at(slotIndex()));
    if (!c)
        return;
    m_doc.pictureColor.at(slotIndex()) = *c;
    m_colour->showColour(*c);
    emit changed();
}

void CentrePicturePanel::showDocument()
{
    const ControlState &c = m_doc.controls;
    {
        const QSignalBlocker b1(m_enabled), b2(m_autoSize), b3(m_width), b4(m_height), b5(m_offsetX), b6(m_offsetY),
            b7(m_outline), b8(m_brightness), b9(m_colour);
        const size_t i = slotIndex();
        m_slotArrows->restorePosition(PictureSlotCount - int(i)); // the top position shows slot 1
        m_picture->setImage(m_doc.pictureBitmaps.at(i));
        m_enabled->setText(enabledCaption(int(i) + 1));
        m_enabled->setChecked(m_doc.pictureEnabled.at(i));
        m_autoSize->setChecked(m_doc.pictureAutoSize.at(i));
        m_width->setText(NumberField::shownText(m_width, c.labeledEdit(11)));
        m_height->setText(NumberField::shownText(m_height, c.labeledEdit(12)));
        m_offsetX->setText(NumberField::shownText(m_offsetX, c.labeledEdit(15)));
        m_offsetY->setText(NumberField::shownText(m_offsetY, c.labeledEdit(14)));
        m_outline->setText(NumberField::shownText(m_outline, c.labeledEdit(13)));
        m_widthArrows->restorePosition(c.upDown[27]);
        m_heightArrows->restorePosition(c.upDown[28]);
        m_brightness->setValue(c.trackBar[BrightnessBar]);
        m_colour->showColours(c.panel[ColourPanel].colour, c.panel[ColourPanel].captionColour);
    }
    setSlotControlsVisible(m_doc.pictureEnabled.at(slotIndex()));
}

} // namespace velunor
