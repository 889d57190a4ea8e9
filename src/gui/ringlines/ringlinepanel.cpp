#include "gui/ringlines/ringlinepanel.h"

#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "gui/ringlines/fitwidthbutton.h"
#include "render/starkinds.h"
#include "text/sealfonts.h"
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
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velunor {

namespace {
QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

bool outlineHasSides(uint8_t kind)
{
    return !ShapeKind::isRound(kind);
}
} // namespace

RingLinePanel::RingLinePanel(SealDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("RingLinePage"));
    buildLineGroup();

    UpDown21 = new UpDown(QStringLiteral("UpDown21"), this);
    UpDown21->setRange(1, 50);
    UpDown21->setToolTip(QStringLiteral("Переключение строк"));
    UpDown21->upButton()->setFixedSize(22, 40);
    UpDown21->downButton()->setFixedSize(22, 40);

    CheckBox10 = checkBox("CheckBox10", QStringLiteral("Разбиение по сторонам"), this);
    CheckBox3 = checkBox("CheckBox3", QStringLiteral("Минимальный отступ"), this);
    CheckBox4 = checkBox("CheckBox4", QStringLiteral("Автораспределение"), this);
    Label15 = label("Label15", QStringLiteral("Интервал между символами"), this);
    Edit10 = new QLineEdit(this);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    UpDown10 = addArrows(Edit10, QStringLiteral("UpDown10"), this);

    for (QWidget *w : std::initializer_list<QWidget *>{Label15, Edit10, UpDown10})
        keepPlaceWhenHidden(w);

    auto *common = new QGroupBox(QStringLiteral("Для всех строк"), this);
    common->setObjectName(QStringLiteral("GroupBox4"));
    m_commonLayout = new QVBoxLayout(common);
    QVBoxLayout *commonLayout = m_commonLayout;
    auto *spacing = new QHBoxLayout;
    spacing->addWidget(CheckBox4);
    spacing->addSpacing(16);
    spacing->addWidget(Label15);
    spacing->addLayout(fieldWithArrows(Edit10, UpDown10));
    commonLayout->addLayout(spacing);
    commonLayout->addWidget(CheckBox3);
    commonLayout->addWidget(CheckBox10);

    auto *lineRow = new QHBoxLayout;
    auto *switcher = new QVBoxLayout;
    switcher->addStretch(1);
    switcher->addWidget(UpDown21);
    switcher->addStretch(1);
    lineRow->addLayout(switcher);
    lineRow->addWidget(GroupBox3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lineRow);
    layout->addWidget(common);
    layout->addStretch(1);

    ControlState &c = doc.controls;
    m_binder.text(LabeledEdit1, c.labeledEdit(1));
    m_binder.text(LabeledEdit2, c.labeledEdit(2));
    m_binder.text(LabeledEdit3, c.labeledEdit(3));
    m_binder.text(LabeledEdit4, c.labeledEdit(4));
    m_binder.text(LabeledEdit5, c.labeledEdit(5));
    m_binder.text(LabeledEdit6, c.labeledEdit(6));
    m_binder.text(LabeledEdit7, c.labeledEdit(7));
    m_binder.text(LabeledEdit8, c.labeledEdit(8));
    m_binder.text(Edit10, c.edit(10));
    m_binder.position(UpDown13, c.upDown[13]);
    m_binder.position(UpDown17, c.upDown[17]);
    m_binder.position(UpDown18, c.upDown[18]);
    m_binder.position(UpDown19, c.upDown[19]);
    m_binder.position(UpDown20, c.upDown[20]);
    m_binder.position(UpDown21, c.upDown[21]);
    for (auto [box, n] : {std::pair{CheckBox3, 3},
                          {CheckBox4, 4},
                          {CheckBox5, 5},
                          {CheckBox6, 6},
                          {CheckBox8, 8},
                          {CheckBox9, 9},
                          {CheckBox10, 10}})
        m_binder.check(box, c.checkBox[size_t(n)]);
    m_binder.comboText(ComboBox1, c.comboBox1);
    m_binder.colours(Panel4, c.panel[4]);
    connectHandlers();
}

void RingLinePanel::buildLineGroup()
{
    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    QWidget *g = GroupBox3;

    LabeledEdit1 = new LabeledEdit(QStringLiteral("LabeledEdit1"), QStringLiteral("Отступ сверху"), g);
    UpDown11 = addArrows(LabeledEdit1, QStringLiteral("UpDown11"), g);
    LabeledEdit2 = new LabeledEdit(QStringLiteral("LabeledEdit2"), QStringLiteral("Отступ снизу"), g);
    UpDown12 = addArrows(LabeledEdit2, QStringLiteral("UpDown12"), g);
    LabeledEdit3 = new LabeledEdit(QStringLiteral("LabeledEdit3"), QStringLiteral("Смещение в %"), g);
    UpDown13 = addArrows(LabeledEdit3, QStringLiteral("UpDown13"), g);
    UpDown13->setRange(-100, 100);
    UpDown13->setAssociate(LabeledEdit3);
    LabeledEdit3->setToolTip(QStringLiteral("Сдвиг строки вдоль окружности в процентах"));
    CheckBox5 = checkBox("CheckBox5", QStringLiteral("Инверсия"), g);
    ComboBox1Label = label("ComboBox1Label", QStringLiteral("Расположение строки"), g);
    ComboBox1 = new QComboBox(g);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Снизу"), QStringLiteral("Сверху"), QStringLiteral("Посередине")});
    LabeledEdit4 = new LabeledEdit(QStringLiteral("LabeledEdit4"), QStringLiteral("Ширина симв."), g);
    UpDown18 = addArrows(LabeledEdit4, QStringLiteral("UpDown18"), g);
    UpDown18->setRange(int(Range::Percent.minimum), int(Range::Percent.maximum));
    UpDown18->setAssociate(LabeledEdit4);
    LabeledEdit6 = new LabeledEdit(QStringLiteral("LabeledEdit6"), QStringLiteral("Выс. символов в %"), g);
    UpDown19 = addArrows(LabeledEdit6, QStringLiteral("UpDown19"), g);
    UpDown19->setRange(int(Range::Percent.minimum), int(Range::Percent.maximum));
    UpDown19->setAssociate(LabeledEdit6);
    LabeledEdit8 = new LabeledEdit(QStringLiteral("LabeledEdit8"), QStringLiteral("Вид \"Звёзды\""), g);
    LabeledEdit8->setReadOnly(true);
    LabeledEdit8->setAlignment(Qt::AlignCenter);
    UpDown20 = addArrows(LabeledEdit8, QStringLiteral("UpDown20"), g);
    UpDown20->setRange(1, StarKindCount);

    auto *underline = new QGroupBox(QStringLiteral(" Линия подчёркивания "), g);
    underline->setObjectName(QStringLiteral("GroupBox5"));
    QWidget *u = underline;
    LabeledEdit5 = new LabeledEdit(QStringLiteral("LabeledEdit5"), QStringLiteral("Толщина"), u);
    UpDown15 = addArrows(LabeledEdit5, QStringLiteral("UpDown15"), u);
    CheckBox6 = checkBox("CheckBox6", QStringLiteral("Из рисунков"), u);
    LabeledEdit7 = new LabeledEdit(QStringLiteral("LabeledEdit7"), QStringLiteral("Кол-во рисунков"), u);
    UpDown17 = addArrows(LabeledEdit7, QStringLiteral("UpDown17"), u);
    UpDown17->setRange(int(Range::UnderlinePictures.minimum), int(Range::UnderlinePictures.maximum));
    UpDown17->setAssociate(LabeledEdit7);
    CheckBox8 = checkBox("CheckBox8", QStringLiteral("На каждую сторону"), u);
    CheckBox9 = checkBox("CheckBox9", QStringLiteral("Равномерность"), u);
    Panel4Label = label("Panel4Label", QStringLiteral("Цвет"), u);
    Panel4 = new ColourSwatch(QStringLiteral("Panel4"), QStringLiteral("Выбрать"), u);
    Label19 = label("Label19", QStringLiteral("Вид линии"), u);
    Image1 = new ImageView(QStringLiteral("Image1"), QSize(100, 40), true, u);
    SpeedButton14 = new QToolButton(u);
    SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
    SpeedButton14->setText(QStringLiteral("Открыть"));

    for (QWidget *w :
         std::initializer_list<QWidget *>{LabeledEdit7, UpDown17, CheckBox8, CheckBox9, Label19, Image1, SpeedButton14})
        keepPlaceWhenHidden(w);

    auto *ul = new QGridLayout(underline);
    ul->addLayout(labelledField(LabeledEdit5, UpDown15), 0, 0);
    ul->addLayout(captioned(Panel4Label, Panel4), 0, 1);
    ul->addWidget(CheckBox6, 1, 0);
    ul->addLayout(labelledField(LabeledEdit7, UpDown17), 2, 0);
    auto *picture = new QVBoxLayout;
    picture->setSpacing(2);
    picture->addWidget(Label19);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(Image1);
    pictureRow->addWidget(SpeedButton14, 0, Qt::AlignVCenter);
    pictureRow->addStretch(1);
    picture->addLayout(pictureRow);
    ul->addLayout(picture, 1, 1, 3, 1);
    ul->addWidget(CheckBox8, 3, 0);
    ul->addWidget(CheckBox9, 4, 0);
    ul->setColumnStretch(1, 1);

    auto *gl = new QGridLayout(GroupBox3);
    gl->addLayout(labelledField(LabeledEdit1, UpDown11), 0, 0);
    gl->addLayout(labelledField(LabeledEdit2, UpDown12), 0, 1);
    gl->addLayout(labelledField(LabeledEdit8, UpDown20), 0, 2);
    gl->addLayout(labelledField(LabeledEdit3, UpDown13), 1, 0);
    gl->addLayout(labelledField(LabeledEdit4, UpDown18), 1, 1);
    gl->addWidget(
        makeFitWidthButton(m_doc, LabeledEdit4, GroupBox3, [this](const QString &text) { emit statusMessage(text); }),
        1, 3, Qt::AlignBottom);
    gl->addLayout(labelledField(LabeledEdit6, UpDown19), 1, 2);
    gl->addLayout(captioned(ComboBox1Label, ComboBox1), 2, 0, 1, 2);
    gl->addWidget(CheckBox5, 2, 2, Qt::AlignBottom);
    gl->addWidget(underline, 3, 0, 1, 3);
}

RingLineParams &RingLinePanel::line()
{
    return m_doc.ringLine(m_doc.currentRingLine);
}

void RingLinePanel::connectHandlers()
{
    SealDocument &doc = m_doc;

    // The range of a field of the current ring line (stored as "ringLines.<member>").
    auto storedAs = [this](NumberField *behaviour, const char *stored) {
        behaviour->setStoredField(stored, [this] { return m_doc.currentRingLine - 1; });
    };
    // A float field of the current ring line; clampAtZero for fields that cannot be negative.
    auto number = [this, storedAs](LabeledEdit *field, double RingLineParams::*member, bool clampAtZero,
                                   const char *stored) {
        NumberField *behaviour = NumberField::attach(field, NumberField::Kind::Real);
        if (clampAtZero)
            behaviour->setLimit(NumberField::atLeast(0));
        storedAs(behaviour, stored);
        connect(field, &QLineEdit::textChanged, this, [this, field, member] {
            const std::optional<double> v = readNumber(field);
            if (!v)
                return;
            line().*member = *v;
            emit changed();
        });
    };
    // A whole-number field; minimumOne for counts and percentages that must stay positive.
    auto integer = [this, storedAs](LabeledEdit *field, int32_t RingLineParams::*member, bool minimumOne,
                                    const char *stored) {
        NumberField *behaviour = NumberField::attach(field, NumberField::Kind::Integer);
        if (minimumOne)
            behaviour->setLimit(NumberField::atLeast(1));
        storedAs(behaviour, stored);
        connect(field, &QLineEdit::textChanged, this, [this, field, member] {
            const std::optional<int> v = readInteger(field);
            if (!v)
                return;
            line().*member = *v;
            emit changed();
        });
    };
    auto flag = [this](QCheckBox *box, uint8_t RingLineParams::*member) {
        connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
            line().*member = on;
            emit changed();
        });
    };

    number(LabeledEdit1, &RingLineParams::topIndentMm, false, "ringLines.topIndentMm");
    number(LabeledEdit2, &RingLineParams::bottomIndentMm, false, "ringLines.bottomIndentMm");
    number(LabeledEdit5, &RingLineParams::underlineThicknessMm, true, "ringLines.underlineThicknessMm");
    integer(LabeledEdit3, &RingLineParams::offsetPercent, false, "ringLines.offsetPercent");
    integer(LabeledEdit4, &RingLineParams::charWidthPercent, true, "ringLines.charWidthPercent");
    integer(LabeledEdit6, &RingLineParams::charHeightPercent, true, "ringLines.charHeightPercent");
    integer(LabeledEdit7, &RingLineParams::underlinePictureCount, true, "ringLines.underlinePictureCount");
    flag(CheckBox5, &RingLineParams::inverted);
    flag(CheckBox8, &RingLineParams::underlinePerSide);
    flag(CheckBox9, &RingLineParams::underlineEven);
    connect(CheckBox6, &QCheckBox::toggled, this, [this](bool on) {
        line().underlineFromPictures = on;
        updateUnderlineOptions();
        emit changed();
    });

    attachStepper(UpDown11, LabeledEdit1, StepperKind::Incr3, doc);
    attachStepper(UpDown12, LabeledEdit2, StepperKind::Incr3, doc);
    attachStepper(UpDown15, LabeledEdit5, StepperKind::Incr3, doc);
    attachStepper(UpDown10, Edit10, StepperKind::Incr2, doc);

    // Only a choice by the user runs the handler; choosing an item from code does not.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        line().linePosition = index < 0 ? 0 : index;
        emit changed();
    });
    connect(Panel4, &ColourSwatch::clicked, this, [this] {
        const std::optional<uint32_t> c = chooseColour(window(), line().underlineColor);
        if (!c)
            return;
        line().underlineColor = *c;
        Panel4->showColour(*c);
        emit changed();
    });
    connect(SpeedButton14, &QToolButton::clicked, this, [this, &doc] {
        // Only the current ring line takes the picture.
        if (!openUnderlinePicture(window(), doc))
            return;
        Image1->setImage(doc.underlineBitmap(doc.currentRingLine));
        emit changed();
    });
    connect(UpDown20, &UpDown::clicked, this, [this] {
        line().starKind = uint8_t(UpDown20->position());
        showStarKind();
        emit changed();
    });
    connect(UpDown21, &UpDown::clicked, this, [this, &doc] {
        doc.currentRingLine = uint8_t(51 - UpDown21->position());
        changel();
    });

    connect(CheckBox10, &QCheckBox::toggled, this, [this, &doc](bool on) {
        doc.splitBySides = on;
        emit changed();
    });
    connect(CheckBox3, &QCheckBox::toggled, this, [this, &doc](bool on) {
        doc.minimalIndent = on;
        emit changed();
    });
    connect(CheckBox4, &QCheckBox::toggled, this, [this, &doc](bool on) {
        doc.autoDistribution = on;
        updateSpacingVisibility();
        emit changed();
    });
    NumberField *spacing = NumberField::attach(Edit10, NumberField::Kind::Real);
    spacing->setLimit(NumberField::atLeast(Range::Length.minimum));
    spacing->setStoredField("ringCharSpacingMm");
    connect(Edit10, &QLineEdit::textChanged, this, [this, &doc] {
        const std::optional<double> v = readNumber(Edit10);
        if (!v)
            return;
        doc.ringCharSpacingMm = *v;
        emit changed();
    });
}

void RingLinePanel::addCommonOption(QWidget *option)
{
    option->setParent(m_commonLayout->parentWidget());
    m_commonLayout->addWidget(option);
}

void RingLinePanel::chooseRingLine(int n)
{
    UpDown21->setPosition(51 - n);
    m_doc.currentRingLine = uint8_t(std::clamp(n, 1, RingLineCount));
    changel();
}

void RingLinePanel::changel()
{
    SealDocument &doc = m_doc;
    const int n = doc.currentRingLine;
    // Read the record through a copy: each control's handler writes back into it.
    const RingLineParams r = doc.ringLine(n);
    GroupBox3->setTitle(QStringLiteral("Строка ") + QString::number(n));
    CheckBox8->setChecked(r.underlinePerSide);
    CheckBox9->setChecked(r.underlineEven);
    UpDown17->setPosition(r.underlinePictureCount);
    writeNumber(LabeledEdit5, r.underlineThicknessMm);
    UpDown18->setPosition(r.charWidthPercent);
    UpDown19->setPosition(r.charHeightPercent);
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(r.linePosition >= 0 && r.linePosition < ComboBox1->count() ? r.linePosition : -1);
        doc.controls.comboBox1 = ComboBox1->currentText();
    }
    writeNumber(LabeledEdit1, r.topIndentMm);
    writeNumber(LabeledEdit2, r.bottomIndentMm);
    CheckBox6->setChecked(r.underlineFromPictures);
    CheckBox5->setChecked(r.inverted);
    UpDown13->setPosition(r.offsetPercent);
    Panel4->showColour(r.underlineColor);
    UpDown20->setPosition(r.starKind);
    Image1->setImage(doc.underlineBitmap(n));
    showStarKind();
}

void RingLinePanel::showStarKind()
{
    const int kind = line().starKind;
    // The kind's own face where it is installed, else a face that has the same sign.
    const ResolvedGlyph g = resolveGlyph(starKindFont(kind), 1, starKindChar(kind));
    LabeledEdit8->setText(g.text);
    QFont f = LabeledEdit8->font();
    f.setFamily(g.family);
    LabeledEdit8->setFont(f);
}

void RingLinePanel::updateUnderlineOptions()
{
    const bool pictures = CheckBox6->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{LabeledEdit7, Label19, UpDown17, SpeedButton14, Image1})
        w->setVisible(pictures);
    const bool sides = outlineHasSides(m_doc.shapeKind);
    CheckBox8->setVisible(pictures && sides);
    CheckBox9->setVisible(pictures && sides);
}

void RingLinePanel::updateSpacingVisibility()
{
    const bool manual = !CheckBox4->isChecked();
    Label15->setVisible(manual);
    Edit10->setVisible(manual);
    UpDown10->setVisible(manual);
}

void RingLinePanel::showDocument()
{
    m_binder.showAll();
    updateSpacingVisibility();
    updateUnderlineOptions();
    changel();
}

} // namespace velunor
