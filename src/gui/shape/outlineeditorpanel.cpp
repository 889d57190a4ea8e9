#include "gui/shape/outlineeditorpanel.h"

#include "document/fieldranges.h"
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "geometry/outlineeditor.h"
#include "geometry/outlinethumbnail.h"
#include "widgets/fieldtext.h"
#include "widgets/numberfield.h"
#include "widgets/panellayout.h"
#include "widgets/stepperbinding.h"
#include "widgets/thumbnailview.h"
#include "widgets/updown.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace velunor {

namespace {
QIcon kindIcon(int kind)
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    switch (kind) {
    case ShapeKind::Polyline:
        p.drawPolyline(QPolygonF{{3, 18}, {7, 5}, {12, 14}, {16, 4}, {19, 17}});
        break;
    case ShapeKind::RegularPolygon: {
        QPolygonF hexagon;
        for (int k = 0; k < 6; ++k) {
            const double a = 2 * std::numbers::pi * k / 6 - std::numbers::pi / 2;
            hexagon << QPointF(11 + 8.5 * std::cos(a), 11 + 8.5 * std::sin(a));
        }
        p.drawPolygon(hexagon);
        break;
    }
    case ShapeKind::Ellipse:
        p.drawEllipse(QRectF(2, 6, 18, 10));
        break;
    case ShapeKind::Circle:
        p.drawEllipse(QRectF(3, 3, 16, 16));
        break;
    case ShapeKind::Rectangle:
        p.drawRect(QRectF(2.5, 5.5, 17, 11));
        break;
    default:
        break;
    }
    return QIcon(pm);
}

QLineEdit *edit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Range changes made by the editor itself are not the user's choice of a value.
void setRangeQuietly(QSpinBox *box, int minimum, int maximum)
{
    const QSignalBlocker block(box);
    box->setRange(minimum, maximum);
}
} // namespace

OutlineEditorPanel::OutlineEditorPanel(SealDocument &doc, QWidget *parent)
    : QGroupBox(QStringLiteral("Макет формы"), parent), m_doc(doc)
{
    setObjectName(QStringLiteral("OutlineGroup"));
    buildKindButtons();

    Label2 = label("Label2", QStringLiteral("Размер формы в мм"), this);
    SpinEdit1 = new WholeNumberBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 200);
    SpinEdit1->setValue(40);

    sform = new ThumbnailView(this);
    sform->setToolTip(QStringLiteral("Щёлкните, чтобы зафиксировать размер"));
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(sform);

    Label10 = label("Label10", QStringLiteral("Радиус"), this);
    Label11 = label("Label11", QStringLiteral("Радиус Y"), this);
    Label12 = label("Label12", QStringLiteral("X2"), this);
    Label13 = label("Label13", QStringLiteral("Y2"), this);
    Edit6 = edit("Edit6", this);
    Edit7 = edit("Edit7", this);
    Edit8 = edit("Edit8", this);
    Edit9 = edit("Edit9", this);
    UpDown6 = addArrows(Edit6, QStringLiteral("UpDown6"), this);
    UpDown7 = addArrows(Edit7, QStringLiteral("UpDown7"), this);
    UpDown8 = addArrows(Edit8, QStringLiteral("UpDown8"), this);
    UpDown9 = addArrows(Edit9, QStringLiteral("UpDown9"), this);
    label3 = label("label3", QStringLiteral("Кол-во углов"), this);
    spinedit2 = new WholeNumberBox(this);
    spinedit2->setObjectName(QStringLiteral("spinedit2"));
    spinedit2->setRange(3, 100);
    spinedit2->setValue(3);
    spinedit2->setMinimumWidth(NumberFieldWidth);

    for (QWidget *w : std::initializer_list<QWidget *>{Label11, Edit7, UpDown7, Label12, Label13, Edit8, Edit9, UpDown8,
                                                       UpDown9, label3, spinedit2})
        keepPlaceWhenHidden(w);

    auto *kinds = new QHBoxLayout;
    kinds->setSpacing(2);
    for (QToolButton *b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8})
        kinds->addWidget(b);
    kinds->addStretch(1);
    auto *size = new QHBoxLayout;
    size->addWidget(Label2);
    size->addWidget(SpinEdit1);
    size->addStretch(1);

    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(2);
    fields->addWidget(Label10, 0, 0);
    fields->addLayout(fieldWithArrows(Edit6, UpDown6), 1, 0);
    fields->addWidget(Label11, 0, 1);
    fields->addLayout(fieldWithArrows(Edit7, UpDown7), 1, 1);
    fields->addWidget(Label12, 2, 0);
    fields->addLayout(fieldWithArrows(Edit8, UpDown8), 3, 0);
    fields->addWidget(Label13, 2, 1);
    fields->addLayout(fieldWithArrows(Edit9, UpDown9), 3, 1);
    fields->addWidget(label3, 4, 0, 1, 2);
    fields->addWidget(spinedit2, 5, 0, Qt::AlignLeft);
    fields->setRowStretch(6, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(frame, 0, Qt::AlignTop);
    body->addLayout(fields, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addLayout(size);
    layout->addLayout(body);
    layout->addStretch(1);

    ControlState &c = m_doc.controls;
    m_binder.text(Edit6, c.edit(6));
    m_binder.text(Edit7, c.edit(7));
    m_binder.text(Edit8, c.edit(8));
    m_binder.text(Edit9, c.edit(9));
    m_binder.value(SpinEdit1, c.spinEdit1);
    m_binder.value(spinedit2, c.spinedit2);
    int n = 4;
    for (QToolButton *b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8})
        m_binder.check(b, c.speedButtonDown[size_t(n++)]);
    connectHandlers();
}

void OutlineEditorPanel::buildKindButtons()
{
    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    auto button = [this](const char *name, int kind, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolTip(hint);
        b->setIcon(kindIcon(kind));
        b->setIconSize(QSize(22, 22));
        m_kinds->addButton(b, kind);
        return b;
    };
    SpeedButton4 =
        button("SpeedButton4", ShapeKind::Polyline, QStringLiteral("Ломанная линия(для истинных извращенцев)"));
    SpeedButton5 = button("SpeedButton5", ShapeKind::RegularPolygon, QStringLiteral("Правильный многоугольник"));
    SpeedButton6 = button("SpeedButton6", ShapeKind::Ellipse, QStringLiteral("Эллипс"));
    SpeedButton7 = button("SpeedButton7", ShapeKind::Circle, QStringLiteral("Окружность"));
    SpeedButton8 = button("SpeedButton8", ShapeKind::Rectangle, QStringLiteral("Прямоугольник"));
}

void OutlineEditorPanel::connectHandlers()
{
    SealDocument &doc = m_doc;
    connect(m_kinds, &QButtonGroup::idClicked, this, &OutlineEditorPanel::chooseKind);
    connect(sform, &ThumbnailView::pointerMoved, this, &OutlineEditorPanel::sformMouseMove);
    connect(sform, &ThumbnailView::buttonReleased, this, &OutlineEditorPanel::sformMouseUp);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this, &doc](int v) {
        doc.sealSizeMm = v;
        redrawThumbnail();
        emit changed();
    });
    connect(spinedit2, &QSpinBox::valueChanged, this, [this, &doc](int v) {
        if (doc.shapeKind == ShapeKind::None)
            return;
        doc.polygonCorners = v;
        // A polygon's new corner count shows with the next pointer move or typed radius.
        if (doc.shapeKind == ShapeKind::Polyline)
            showSegment(v);
    });

    // Size fields: the first one also mirrors itself into the second for one-radius kinds.
    auto sizeField = [this, &doc](QLineEdit *field, QLineEdit *mirror, auto store) {
        connect(field, &QLineEdit::textChanged, this, [this, &doc, field, mirror, store] {
            if (doc.shapeKind == ShapeKind::None)
                return;
            const std::optional<double> v = readNumber(field);
            if (!v)
                return;
            store(doc, *v, spinedit2->value());
            if (mirror && (doc.shapeKind == ShapeKind::Circle || doc.shapeKind == ShapeKind::RegularPolygon))
                mirror->setText(field->text());
            redrawThumbnail();
            // A polyline is never "fixed", yet its typed points change what the preview draws.
            if (doc.outlineFixed || doc.shapeKind == ShapeKind::Polyline)
                emit changed();
        });
    };
    // Each size field also sets the radius to its number without the sign, and does so even for a
    // polyline's point: a number the stored radius cannot hold is refused in either.
    for (auto [field, stored] : {std::pair<QLineEdit *, const char *>{Edit6, "semiAxisXMm"}, {Edit7, "semiAxisYMm"}}) {
        const StoredRange *row = storedRange(stored);
        NumberField::attach(field, NumberField::Kind::Real)->setRangeProblem([row](double v) {
            return row->range.contains(std::fabs(v)) ? QString() : outOfRangeMessage(rangeLabel(*row), v, row->range);
        });
    }
    sizeField(Edit6, Edit7, outlineeditor::sizeXChanged);
    sizeField(Edit7, Edit6, outlineeditor::sizeYChanged);
    sizeField(Edit8, nullptr, outlineeditor::segmentEndXChanged);
    sizeField(Edit9, nullptr, outlineeditor::segmentEndYChanged);
    for (auto [arrows, field] : {std::pair{UpDown6, Edit6}, {UpDown7, Edit7}, {UpDown8, Edit8}, {UpDown9, Edit9}})
        attachStepper(arrows, field, StepperKind::Incr, m_doc);
}

void OutlineEditorPanel::chooseKind(int kind)
{
    SealDocument &doc = m_doc;
    if (kind == ShapeKind::RegularPolygon)
        setRangeQuietly(spinedit2, 3, 100);
    outlineeditor::chooseKind(doc, uint8_t(kind));
    checkinst(false);
    clearform();
}

void OutlineEditorPanel::checkinst(bool loading)
{
    const outlineeditor::PanelLayout l = outlineeditor::checkinst(m_doc, loading);
    Label10->setText(l.sizeXCaption);
    Label11->setText(l.sizeYCaption);
    for (QWidget *w : std::initializer_list<QWidget *>{Label11, Edit7, UpDown7})
        w->setVisible(l.sizeYShown);
    for (QWidget *w : std::initializer_list<QWidget *>{Label12, Label13, Edit8, Edit9, UpDown8, UpDown9})
        w->setVisible(l.segmentEndShown);
    label3->setVisible(l.selectorShown);
    spinedit2->setVisible(l.selectorShown);
    setSizeFieldsEnabled(l.sizeFieldsEnabled);
    if (l.clearFields) {
        for (QLineEdit *e : {Edit6, Edit7, Edit8, Edit9})
            e->setText(QStringLiteral("0"));
    }
    if (!l.selectorCaption.isEmpty())
        label3->setText(l.selectorCaption);
    setRangeQuietly(spinedit2, l.selectorMinimum, std::max(spinedit2->maximum(), l.selectorMinimum));
    if (l.selectorValue)
        spinedit2->setValue(*l.selectorValue);
    emit outlineKindLaidOut();
}

void OutlineEditorPanel::setSizeFieldsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Edit6, Edit7, UpDown6, UpDown7})
        w->setEnabled(enabled);
}

void OutlineEditorPanel::clearform()
{
    if (!m_doc.outlineFixed)
        sform->setCursor(Qt::CrossCursor);
    velunor::clearform(sform->image());
    sform->update();
}

void OutlineEditorPanel::redrawThumbnail()
{
    clearform();
    showform(m_doc, sform->image());
    sform->update();
}

void OutlineEditorPanel::sformMouseMove(int x, int y)
{
    SealDocument &doc = m_doc;
    emit statusMessage(outlineeditor::coordinateText(doc, x, y));
    outlineeditor::pointerMoved(doc, x, y);
    if (!doc.outlineFixed)
        redrawThumbnail();
}

void OutlineEditorPanel::sformMouseUp(Qt::MouseButton button, int x, int y)
{
    SealDocument &doc = m_doc;
    const outlineeditor::Release r = outlineeditor::pointerReleased(doc, button == Qt::RightButton, x, y);
    if (r.ignored)
        return;
    if (r.polyline) {
        setRangeQuietly(spinedit2, r.selectorMinimum, r.selectorMaximum);
        spinedit2->setValue(r.selectedSegment);
        showSegment(r.selectedSegment);
    } else {
        setSizeFieldsEnabled(true);
        writeNumber(Edit6, r.sizeX);
        writeNumber(Edit7, r.sizeY);
        outlineeditor::finishSizing(doc);
        sform->setCursor(Qt::ArrowCursor);
    }
    redrawThumbnail();
    emit changed();
}

void OutlineEditorPanel::showSegment(int s)
{
    const std::optional<OutlineNode> seg = outlineeditor::segment(m_doc, s);
    if (!seg)
        return;
    // Each field's handler parses its text back, so the segment holds what is shown.
    writeNumber(Edit6, seg->x1Mm);
    writeNumber(Edit7, seg->y1Mm);
    writeNumber(Edit8, seg->x2Mm);
    writeNumber(Edit9, seg->y2Mm);
}

void OutlineEditorPanel::showDocument()
{
    SealDocument &doc = m_doc;
    if (doc.shapeKind == ShapeKind::Polyline)
        setRangeQuietly(spinedit2, 0, std::max(doc.outlineNodeCount, 0));
    else
        setRangeQuietly(spinedit2, 3, 100);
    m_binder.showAll();
    if (QAbstractButton *b = m_kinds->button(doc.shapeKind))
        b->setChecked(true);
    redrawThumbnail();
    checkinst(true);
    if (doc.shapeKind != ShapeKind::Polyline)
        setSizeFieldsEnabled(true);
    sform->setCursor(doc.outlineFixed ? Qt::ArrowCursor : Qt::CrossCursor);
}

} // namespace velunor
