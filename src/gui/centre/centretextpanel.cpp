#include "gui/centre/centretextpanel.h"

#include "document/sealdocument.h"
#include "gui/centre/fitsizebutton.h"
#include "widgets/fieldtext.h"
#include "widgets/fontcontrols.h"
#include "widgets/labelededit.h"
#include "widgets/numberfield.h"
#include "widgets/panellayout.h"
#include "widgets/sealtextedit.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

namespace {
UpDown *arrows(const char *name, QLineEdit *field, QWidget *parent)
{
    auto *a = new UpDown(QLatin1String(name), parent);
    if (field)
        a->setAssociate(field);
    return a;
}
} // namespace

CentreTextPanel::CentreTextPanel(SealDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("CentreTextPanel"));
    ControlState &c = doc.controls;
    auto *group = new QGroupBox(QStringLiteral("Строки в центре печати"), this);
    m_editor = new SealTextEdit(QStringLiteral("editorc"), doc, doc.centreText, group);
    m_font = new FontControls(
        CentreFontControlNames, centreFontControlSlots(doc, &m_syncing), doc, [this] { return m_editor; }, group);

    m_width = boundField("LabeledEdit9", QStringLiteral("Ширина симв."), c.labeledEdit(9), group);
    m_widthArrows = arrows("UpDown25", m_width, group);
    m_widthArrows->setRange(int(Range::Percent.minimum), int(Range::Percent.maximum));
    m_widthArrows->restorePosition(c.upDown[25]);
    m_height = boundField("LabeledEdit10", QStringLiteral("Высота символов в %"), c.labeledEdit(10), group);
    m_heightArrows = arrows("UpDown26", m_height, group);
    m_heightArrows->setRange(int(Range::Percent.minimum), int(Range::Percent.maximum));
    m_heightArrows->restorePosition(c.upDown[26]);
    m_charSpacing = boundField("LabeledEdit16", QStringLiteral("Между символами"), c.labeledEdit(16), group);
    UpDown *charArrows = arrows("UpDown33", nullptr, group);
    m_lineSpacing = boundField("LabeledEdit17", QStringLiteral("Между строками"), c.labeledEdit(17), group);
    UpDown *lineArrows = arrows("UpDown34", nullptr, group);

    // Four labelled fields in a row, each caption above its field and arrows; close enough
    // together that the page keeps within the window with "Высота символов в %" spelt in full.
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(1);
    int column = 0;
    for (auto [edit, arrow] : {std::pair<LabeledEdit *, UpDown *>{m_width, m_widthArrows},
                               {m_height, m_heightArrows},
                               {m_charSpacing, charArrows},
                               {m_lineSpacing, lineArrows}}) {
        auto *line = new QHBoxLayout;
        line->setSpacing(1);
        line->addWidget(edit);
        line->addWidget(arrow);
        line->addStretch(1);
        fields->addWidget(edit->editLabel(), 0, column);
        fields->addLayout(line, 1, column);
        ++column;
    }
    fields->addWidget(makeFitSizeButton(doc, group, [this](const QString &text) { emit statusMessage(text); }), 1,
                      column++);
    fields->setColumnStretch(column, 1);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(6, 4, 6, 6);
    groupLayout->addWidget(m_font);
    groupLayout->addWidget(m_editor, 1);
    groupLayout->addLayout(fields);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    connect(m_widthArrows, &UpDown::positionChanged, this, [&c](int p) { c.upDown[25] = p; });
    connect(m_heightArrows, &UpDown::positionChanged, this, [&c](int p) { c.upDown[26] = p; });
    for (auto [field, stored] : {std::pair<LabeledEdit *, const char *>{m_width, "centreCharWidthPercent"},
                                 {m_height, "centreCharHeightPercent"}})
        NumberField::attach(field, NumberField::Kind::Integer)
            ->setStoredField(stored)
            ->setLimit(NumberField::atLeast(Range::Percent.minimum));
    for (auto [field, stored] : {std::pair<LabeledEdit *, const char *>{m_charSpacing, "centreCharSpacingMm"},
                                 {m_lineSpacing, "centreLineSpacingMm"}})
        NumberField::attach(field, NumberField::Kind::Real)
            ->setStoredField(stored)
            ->setLimit(NumberField::atLeast(Range::Length.minimum));
    connect(m_width, &QLineEdit::textChanged, this, [this, &c] {
        c.upDown[25] = m_widthArrows->position();
        percentChanged(m_width, m_doc.centreCharWidthPercent);
    });
    connect(m_height, &QLineEdit::textChanged, this, [this, &c] {
        c.upDown[26] = m_heightArrows->position();
        percentChanged(m_height, m_doc.centreCharHeightPercent);
    });
    connect(m_charSpacing, &QLineEdit::textChanged, this,
            [this] { intervalChanged(m_charSpacing, m_doc.centreCharSpacingMm); });
    connect(m_lineSpacing, &QLineEdit::textChanged, this,
            [this] { intervalChanged(m_lineSpacing, m_doc.centreLineSpacingMm); });
    attachStepper(charArrows, m_charSpacing, StepperKind::Incr3, doc);
    attachStepper(lineArrows, m_lineSpacing, StepperKind::Incr3, doc);

    connect(m_editor, &SealTextEdit::changed, this, &CentreTextPanel::changed);
    connect(m_editor, &QTextEdit::cursorPositionChanged, m_font, &FontControls::refreshFromSelection);
    connect(m_editor, &QTextEdit::selectionChanged, m_font, &FontControls::refreshFromSelection);
    connect(m_font, &FontControls::changed, this, &CentreTextPanel::changed);
}

void CentreTextPanel::percentChanged(LabeledEdit *field, int32_t &value)
{
    const std::optional<int> typed = readInteger(field); // at least 1
    if (!typed)
        return;
    value = *typed;
    emit changed();
}

void CentreTextPanel::intervalChanged(LabeledEdit *field, double &value)
{
    const std::optional<double> typed = readNumber(field); // never negative
    if (!typed)
        return;
    value = *typed;
    emit changed();
}

void CentreTextPanel::showDocument()
{
    const ControlState &c = m_doc.controls;
    m_editor->attach();
    m_font->showDocument();
    const std::pair<LabeledEdit *, int> texts[] = {
        {m_width, 9}, {m_height, 10}, {m_charSpacing, 16}, {m_lineSpacing, 17}};
    for (auto [edit, n] : texts) {
        const QSignalBlocker block(edit);
        edit->setText(NumberField::shownText(edit, c.labeledEdit(n)));
        NumberField::shownSilently(edit);
    }
    m_widthArrows->restorePosition(c.upDown[25]);
    m_heightArrows->restorePosition(c.upDown[26]);
}

} // namespace velunor
