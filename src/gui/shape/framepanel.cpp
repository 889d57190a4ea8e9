#include "gui/shape/framepanel.h"

#include "document/sealdocument.h"
#include "render/preview.h"
#include "widgets/colourswatch.h"
#include "widgets/dialogs.h"
#include "widgets/fieldtext.h"
#include "widgets/imageview.h"
#include "widgets/numberfield.h"
#include "widgets/panellayout.h"
#include "widgets/picturedialogs.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

namespace {
QLineEdit *edit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

FramePanel::FramePanel(SealDocument &doc, QWidget *parent)
    : QGroupBox(QStringLiteral("Параметры рамки"), parent), m_doc(doc)
{
    setObjectName(QStringLiteral("FrameGroup"));
    CheckBox1 = checkBox("CheckBox1", QStringLiteral("Рамка из рисунков"), this);
    Panel3 = new ColourSwatch(QStringLiteral("Panel3"), QStringLiteral("Выбрать"), this);

    // The frame of two lines.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Edit1 = edit("Edit1", Panel2);
    UpDown1 = addArrows(Edit1, QStringLiteral("UpDown1"), Panel2);
    Edit2 = edit("Edit2", Panel2);
    UpDown2 = addArrows(Edit2, QStringLiteral("UpDown2"), Panel2);
    Edit3 = edit("Edit3", Panel2);
    UpDown3 = addArrows(Edit3, QStringLiteral("UpDown3"), Panel2);
    Image2 = new ImageView(QStringLiteral("Image2"), QSize(81, 31), false, Panel2);
    auto *p2 = new QGridLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(label(QStringLiteral("Толщина линии 1"), Panel2), 0, 0);
    p2->addLayout(fieldWithArrows(Edit1, UpDown1), 0, 1);
    p2->addWidget(label(QStringLiteral("Интервал"), Panel2), 1, 0);
    p2->addLayout(fieldWithArrows(Edit3, UpDown3), 1, 1);
    p2->addWidget(label(QStringLiteral("Толщина линии 2"), Panel2), 2, 0);
    p2->addLayout(fieldWithArrows(Edit2, UpDown2), 2, 1);
    p2->addWidget(Image2, 3, 0, 1, 2, Qt::AlignHCenter);

    // The frame of pictures.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Edit4 = edit("Edit4", Panel1);
    UpDown4 = addArrows(Edit4, QStringLiteral("UpDown4"), Panel1);
    Edit5 = edit("Edit5", Panel1);
    UpDown5 = addArrows(Edit5, QStringLiteral("UpDown5"), Panel1);
    UpDown5->setRange(int(Range::FramePictures.minimum), int(Range::FramePictures.maximum));
    UpDown5->setAssociate(Edit5);
    CheckBox2 = checkBox("CheckBox2", QStringLiteral("Равномерность"), Panel1);
    CheckBox7 = checkBox("CheckBox7", QStringLiteral("На каждую сторону"), Panel1);
    Imageramka = new ImageView(QStringLiteral("Imageramka"), QSize(100, 40), true, Panel1);
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Открыть"));
    auto *p1 = new QGridLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(label(QStringLiteral("Толщина"), Panel1), 0, 0);
    p1->addLayout(fieldWithArrows(Edit4, UpDown4), 0, 1);
    p1->addWidget(label(QStringLiteral("Кол-во рисунков"), Panel1), 1, 0);
    p1->addLayout(fieldWithArrows(Edit5, UpDown5), 1, 1);
    p1->addWidget(CheckBox2, 2, 0, 1, 2);
    p1->addWidget(CheckBox7, 3, 0, 1, 2);
    p1->addWidget(label(QStringLiteral("Вид рамки"), Panel1), 4, 0, 1, 2);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(Imageramka);
    pictureRow->addWidget(SpeedButton2, 0, Qt::AlignVCenter);
    pictureRow->addStretch(1);
    p1->addLayout(pictureRow, 5, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox1);
    auto *colour = new QHBoxLayout;
    colour->addWidget(label(QStringLiteral("Цвет"), this));
    colour->addWidget(Panel3);
    colour->addStretch(1);
    layout->addLayout(colour);
    // Only one of the two panels is shown, in the same place; the place fits either.
    auto *place = new QGridLayout;
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(Panel1, 0, 0, Qt::AlignTop);
    place->addWidget(Panel2, 0, 0, Qt::AlignTop);
    keepPlaceWhenHidden(Panel1);
    keepPlaceWhenHidden(Panel2);
    keepPlaceWhenHidden(CheckBox2);
    keepPlaceWhenHidden(CheckBox7);
    layout->addLayout(place);
    layout->addStretch(1);

    ControlState &c = m_doc.controls;
    for (auto [e, n] : {std::pair{Edit1, 1}, {Edit2, 2}, {Edit3, 3}, {Edit4, 4}, {Edit5, 5}})
        m_binder.text(e, c.edit(n));
    m_binder.position(UpDown5, c.upDown[5]);
    m_binder.check(CheckBox1, c.checkBox[1]);
    m_binder.check(CheckBox2, c.checkBox[2]);
    m_binder.check(CheckBox7, c.checkBox[7]);
    m_binder.colours(Panel3, c.panel[3]);
    connectHandlers();
}

void FramePanel::connectHandlers()
{
    SealDocument &doc = m_doc;
    // A frame line or the gap: never negative; the sample shows it at once.
    auto lineField = [this](QLineEdit *field, double SealDocument::*member, const char *stored) {
        NumberField::attach(field, NumberField::Kind::Real)
            ->setStoredField(stored)
            ->setLimit(NumberField::atLeast(Range::Length.minimum));
        connect(field, &QLineEdit::textChanged, this, [this, field, member] {
            const std::optional<double> v = readNumber(field);
            if (!v)
                return;
            m_doc.*member = *v;
            showramka();
        });
    };
    lineField(Edit1, &SealDocument::frameLine1Mm, "frameLine1Mm");
    lineField(Edit2, &SealDocument::frameLine2Mm, "frameLine2Mm");
    lineField(Edit3, &SealDocument::frameGapMm, "frameGapMm");
    NumberField::attach(Edit4, NumberField::Kind::Real)
        ->setStoredField("pictureFrameThicknessMm")
        ->setLimit(NumberField::atLeast(Range::Length.minimum));
    connect(Edit4, &QLineEdit::textChanged, this, [this, &doc] {
        const std::optional<double> v = readNumber(Edit4);
        if (!v)
            return;
        doc.pictureFrameThicknessMm = *v;
        emit changed();
    });
    NumberField::attach(Edit5, NumberField::Kind::Integer)
        ->setStoredField("pictureFrameCount")
        ->setLimit(NumberField::atLeast(Range::FramePictures.minimum));
    connect(Edit5, &QLineEdit::textChanged, this, [this, &doc] {
        const std::optional<int> v = readInteger(Edit5);
        if (!v)
            return;
        doc.pictureFrameCount = *v;
        emit changed();
    });
    for (auto [arrows, field] : {std::pair{UpDown1, Edit1}, {UpDown2, Edit2}, {UpDown3, Edit3}, {UpDown4, Edit4}})
        attachStepper(arrows, field, StepperKind::Incr2, m_doc);

    connect(CheckBox1, &QCheckBox::toggled, this, [this] {
        updateFrameKind();
        emit changed();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this, &doc](bool on) {
        doc.pictureFrameEven = on;
        emit changed();
    });
    connect(CheckBox7, &QCheckBox::toggled, this, [this, &doc](bool on) {
        doc.pictureFramePerSide = on;
        emit changed();
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this, &doc] {
        if (!openFramePicture(window(), doc))
            return;
        Imageramka->setImage(doc.framePicture);
        emit changed();
    });
    connect(Panel3, &ColourSwatch::clicked, this, [this, &doc] {
        const std::optional<uint32_t> c = chooseColour(window(), doc.frameColor);
        if (!c)
            return;
        // The sample keeps its colour until the next change of a line.
        doc.frameColor = *c;
        Panel3->showColour(*c);
        emit changed();
    });
}

void FramePanel::showramka()
{
    Image2->setImage(velunor::showramka(m_doc));
    emit changed();
}

void FramePanel::updateFrameKind()
{
    const bool pictures = CheckBox1->isChecked();
    Panel1->setVisible(pictures);
    Panel2->setVisible(!pictures);
}

void FramePanel::updateSideOptions()
{
    const uint8_t kind = m_doc.shapeKind;
    const bool sides = !ShapeKind::isRound(kind);
    CheckBox2->setVisible(sides);
    CheckBox7->setVisible(sides);
}

void FramePanel::showDocument()
{
    m_binder.showAll();
    updateFrameKind();
    updateSideOptions();
    Imageramka->setImage(m_doc.framePicture);
    showramka();
}

} // namespace velunor
