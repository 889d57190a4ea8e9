#include "widgets/fontcontrols.h"

#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "document/stepper.h"
#include "text/charsets.h"
#include "widgets/charsetbox.h"
#include "widgets/dialogs.h"
#include "widgets/fieldtext.h"
#include "widgets/fontdialog.h"
#include "widgets/fontlists.h"
#include "widgets/numberfield.h"
#include "widgets/sealtextedit.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {
// The largest point size a character can be given; the arrows stop at 300.
constexpr int MaxPointSize = MaxFontPointSize;

QLineEdit *numberField(const char *name, int width, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedWidth(width);
    return field;
}

QToolButton *styleButton(const char *name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    // Reached with Tab; a click leaves the focus and the selection in the editor.
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedSize(26, 24);
    return b;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

FontControlSlots ringFontControlSlots(SealDocument &doc)
{
    ControlState &c = doc.controls;
    return {&c.fontName,     &c.fontSize,         &c.upDown[14],           &c.edit(11), &c.edit(12), &c.boldButton,
            &c.italicButton, &doc.ringMmPerPoint, &doc.fontControlsSyncing};
}

FontControlSlots centreFontControlSlots(SealDocument &doc, bool *syncing)
{
    ControlState &c = doc.controls;
    return {&c.fontnamec,           &c.fontsizec,           &c.upDown[23],         &c.edit(15), &c.edit(16),
            &c.speedButtonDown[11], &c.speedButtonDown[12], &doc.centreMmPerPoint, syncing};
}

FontControls::FontControls(const FontControlNames &names, const FontControlSlots &state, SealDocument &doc,
                           Target target, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_slots(state), m_target(std::move(target))
{
    m_fontName = new QComboBox(this);
    m_fontName->setObjectName(QLatin1String(names.fontName));
    m_fontName->setEditable(true);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setMaxVisibleItems(20);
    m_fontName->setFixedWidth(190);
    fillFontList(m_fontName);

    m_fontSize = numberField(names.fontSize, 40, this);
    m_sizeArrows = new UpDown(QLatin1String(names.sizeArrows), this);
    m_sizeArrows->setRange(1, 300);
    m_sizeArrows->setAssociate(m_fontSize);

    m_mmPerPoint = numberField(names.mmPerPoint, 56, this);
    m_mmArrows = new UpDown(QLatin1String(names.mmArrows), this);
    m_sizeMm = numberField(names.sizeMm, 64, this);
    m_sizeMm->setReadOnly(true);

    QFont boldFont = font();
    boldFont.setBold(true);
    m_bold = styleButton(names.bold, QStringLiteral("Ж"), QStringLiteral("Жирный шрифт"), this);
    m_bold->setFont(boldFont);
    m_bold->setCheckable(true);
    QFont italicFont = font();
    italicFont.setItalic(true);
    m_italic = styleButton(names.italic, QStringLiteral("К"), QStringLiteral("Курсив"), this);
    m_italic->setFont(italicFont);
    m_italic->setCheckable(true);
    m_fontDialog = styleButton(names.fontDialog, QStringLiteral("…"), QStringLiteral("Расширенный выбор шрифта"), this);
    m_colourButton = styleButton("", QStringLiteral("Ц"), QStringLiteral("Цвет выделенного текста"), this);
    m_colourButton->setObjectName(QLatin1String(names.bold) + QStringLiteral("Colour"));
    m_mmPerPoint->setToolTip(QStringLiteral("Высота символа в миллиметрах на один пункт размера шрифта"));

    m_charset = new QComboBox(this);
    m_charset->setObjectName(QLatin1String(names.charset));
    m_charset->setMaxVisibleItems(CharsetItemCount);
    fillCharsetBox(m_charset);
    m_charset->setToolTip(QStringLiteral("Кодировка (набор символов) шрифта выделенного текста"));

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(caption(QStringLiteral("Шрифт"), m_fontName, this));
    top->addWidget(m_fontName);
    top->addSpacing(8);
    top->addWidget(caption(QStringLiteral("Размер"), m_fontSize, this));
    top->addWidget(m_fontSize);
    top->addWidget(m_sizeArrows);
    top->addSpacing(8);
    top->addWidget(m_bold);
    top->addWidget(m_italic);
    top->addWidget(m_colourButton);
    top->addWidget(m_fontDialog);
    top->addStretch(1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    bottom->addWidget(caption(QStringLiteral("мм на пт"), m_mmPerPoint, this));
    bottom->addWidget(m_mmPerPoint);
    bottom->addWidget(m_mmArrows);
    bottom->addSpacing(8);
    bottom->addWidget(caption(QStringLiteral("Размер в мм"), m_sizeMm, this));
    bottom->addWidget(m_sizeMm);
    bottom->addSpacing(8);
    bottom->addWidget(caption(QStringLiteral("Кодировка"), m_charset, this));
    bottom->addWidget(m_charset);
    bottom->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(bottom);

    showDocument();

    // The design keeps what the controls show.
    connect(m_fontName, &QComboBox::editTextChanged, this, [this](const QString &t) {
        *m_slots.fontName = t;
        m_fontName->setToolTip(fontListToolTip(t));
    });
    connect(m_fontSize, &QLineEdit::textChanged, this, [this](const QString &t) {
        *m_slots.fontSize = t;
        *m_slots.sizePosition = m_sizeArrows->position();
    });
    connect(m_sizeArrows, &UpDown::positionChanged, this, [this](int p) { *m_slots.sizePosition = p; });
    connect(m_mmPerPoint, &QLineEdit::textChanged, this, [this](const QString &t) { *m_slots.mmPerPointText = t; });
    connect(m_sizeMm, &QLineEdit::textChanged, this, [this](const QString &t) { *m_slots.sizeMmText = t; });
    connect(m_bold, &QToolButton::toggled, this, [this](bool on) { *m_slots.bold = on; });
    connect(m_italic, &QToolButton::toggled, this, [this](bool on) { *m_slots.italic = on; });

    // Handlers.
    connect(m_fontName, &QComboBox::textActivated, this, &FontControls::fontNameChosen);
    connect(m_fontSize, &QLineEdit::textChanged, this, &FontControls::fontSizeChanged);
    connect(m_bold, &QToolButton::clicked, this, [this] { styleClicked(m_bold); });
    connect(m_italic, &QToolButton::clicked, this, [this] { styleClicked(m_italic); });
    connect(m_charset, &QComboBox::currentIndexChanged, this, &FontControls::charsetChosen);
    connect(m_fontDialog, &QToolButton::clicked, this, &FontControls::fontDialogClicked);
    connect(m_colourButton, &QToolButton::clicked, this, &FontControls::colourClicked);
    NumberField::attach(m_fontSize, NumberField::Kind::Integer)->setLimit([](double v) {
        return std::clamp(v, 1.0, double(MaxPointSize));
    });
    NumberField::attach(m_mmPerPoint, NumberField::Kind::Real)
        ->setStoredField(m_slots.mmPerPoint == &m_doc.centreMmPerPoint ? "centreMmPerPoint" : "ringMmPerPoint")
        ->setLimit([](double v) { return v <= 0 ? 0.1 : v; });
    connect(m_mmPerPoint, &QLineEdit::textChanged, this, &FontControls::mmPerPointChanged);
    attachStepper(m_mmArrows, m_mmPerPoint, StepperKind::Incr2, m_doc);
}

void FontControls::showDocument()
{
    const QSignalBlocker b1(m_fontName), b2(m_fontSize), b3(m_mmPerPoint), b4(m_sizeMm), b5(m_bold), b6(m_italic);
    m_fontName->setEditText(*m_slots.fontName);
    m_fontName->setToolTip(fontListToolTip(*m_slots.fontName));
    m_fontSize->setText(*m_slots.fontSize);
    m_sizeArrows->restorePosition(*m_slots.sizePosition);
    m_mmPerPoint->setText(NumberField::shownText(m_mmPerPoint, *m_slots.mmPerPointText));
    NumberField::shownSilently(m_fontSize);
    NumberField::shownSilently(m_mmPerPoint);
    m_sizeMm->setText(NumberField::shownText(m_sizeMm, *m_slots.sizeMmText));
    m_bold->setChecked(*m_slots.bold);
    m_italic->setChecked(*m_slots.italic);
}

void FontControls::refreshFromSelection()
{
    SealTextEdit *editor = m_target();
    if (!editor || m_applying)
        return;
    *m_slots.syncing = true;
    const auto done = qScopeGuard([this] { *m_slots.syncing = false; });
    const CharStyle style = editor->selectionStyle();
    m_bold->setChecked(style.bold);
    m_italic->setChecked(style.italic);
    m_fontSize->setText(formatInteger(std::lround(style.pointSize)));
    m_fontName->setEditText(style.fontName);
    m_fontName->setToolTip(fontListToolTip(style.fontName));
    getcod(m_charset, style.charset);
}

void FontControls::fontNameChosen(const QString &name)
{
    SealTextEdit *editor = m_target();
    // Only a face from the list is applied, not any text typed into the box.
    if (*m_slots.syncing || !editor || m_fontName->findText(name) < 0)
        return;
    QTextCharFormat format;
    format.setFontFamilies({name});
    apply(editor, format);
}

void FontControls::fontSizeChanged()
{
    SealTextEdit *editor = m_target();
    if (*m_slots.syncing || !editor || m_sizeMm->text().isEmpty())
        return;
    const std::optional<int> typed = readInteger(m_fontSize); // within 1..MaxPointSize
    if (!typed)
        return;
    const int size = *typed;
    QTextCharFormat format;
    format.setFontPointSize(size);
    apply(editor, format);
    writeNumber(m_sizeMm, size * *m_slots.mmPerPoint);
}

void FontControls::styleClicked(QToolButton *button)
{
    SealTextEdit *editor = m_target();
    if (*m_slots.syncing || !editor)
        return;
    // The button's state is taken before selecting the next character refreshes the buttons.
    const bool on = button->isChecked();
    QTextCharFormat format;
    if (button == m_bold)
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else
        format.setFontItalic(on);
    apply(editor, format);
    button->setChecked(on);
}

void FontControls::charsetChosen(int item)
{
    SealTextEdit *editor = m_target();
    const std::optional<int> code = charsetCodeOfItem(item);
    if (!editor || !code)
        return;
    QTextCharFormat format;
    RichText::setCharset(format, *code);
    apply(editor, format);
    getcod(m_charset, *code);
}

void FontControls::fontDialogClicked()
{
    SealTextEdit *editor = m_target();
    if (!editor)
        return;
    editor->attributeSelection();
    const CharStyle initial = editor->selectionStyle();
    const std::optional<CharStyle> chosen = chooseFont(window(), initial);
    if (!chosen)
        return;
    CharStyle style = *chosen;
    style.pointSize = std::clamp(style.pointSize, 1.0, double(MaxPointSize));
    // Only what the user changed: a mixed selection keeps its other attributes.
    const QTextCharFormat changes = changedAttributes(initial, style);
    if (changes.properties().isEmpty())
        return;
    apply(editor, changes);
    {
        const QSignalBlocker block(m_fontName);
        m_fontName->setEditText(style.fontName);
        m_fontName->setToolTip(fontListToolTip(style.fontName));
    }
    *m_slots.fontName = style.fontName;
    {
        // The size is applied above only when it changed; the field just shows it.
        const QSignalBlocker block(m_fontSize);
        m_fontSize->setText(formatInteger(std::lround(style.pointSize)));
    }
    *m_slots.fontSize = m_fontSize->text();
    *m_slots.sizePosition = m_sizeArrows->position();
    showSizeMm();
    getcod(m_charset, style.charset);
    m_bold->setChecked(style.bold);
    m_italic->setChecked(style.italic);
}

void FontControls::colourClicked()
{
    SealTextEdit *editor = m_target();
    if (!editor)
        return;
    editor->attributeSelection();
    const CharStyle initial = editor->selectionStyle();
    const std::optional<uint32_t> colour = chooseColour(window(), initial.autoColor ? 0 : initial.color);
    if (!colour)
        return;
    CharStyle chosen = initial;
    chosen.color = *colour;
    chosen.autoColor = false;
    apply(editor, changedAttributes(initial, chosen));
}

void FontControls::mmPerPointChanged()
{
    if (m_mmPerPoint->text().isEmpty())
        return;
    // Nothing at or below zero: 0.1 instead, shown when the field is left, so that "0.3" can
    // be typed.
    const std::optional<double> value = readNumber(m_mmPerPoint);
    if (!value)
        return;
    *m_slots.mmPerPoint = *value;
    showSizeMm();
    emit changed();
}

void FontControls::apply(SealTextEdit *editor, const QTextCharFormat &format)
{
    // Selecting the next character must not refill the control being used.
    m_applying = true;
    const auto done = qScopeGuard([this] { m_applying = false; });
    editor->mergeAttributes(format);
}

void FontControls::showSizeMm()
{
    if (const std::optional<int> size = parseInteger(m_fontSize->text()))
        writeNumber(m_sizeMm, *size * *m_slots.mmPerPoint);
}

} // namespace velunor
