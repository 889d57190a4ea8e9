/*
 * Runs the program's font dialog and turns its result into a format for merging. chooseFont either
 * calls a replacement function installed through setFontChooser or opens a FontDialog modally and
 * returns its style on OK. The dialog keeps one CharStyle, m_style. Every control change rewrites
 * it through takeControls, which then refreshes the substitute line and redraws the sample.
 * showFaces rebuilds the face list whenever the search text changes. changedAttributes compares
 * the initial and chosen styles, so that only what the user changed reaches a selection.
 */
#include "widgets/fontdialog.h"

#include "render/glyphrenderer.h"
#include "text/charsets.h"
#include "widgets/charsetbox.h"
#include "widgets/colourswatch.h"
#include "widgets/dialogs.h"
#include "widgets/fontlists.h"
#include "widgets/numberfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {
// A function-local static, so the replacement is created on first use. It stays empty until
// setFontChooser fills it, and while it is empty chooseFont opens the real dialog.
FontChooser &fontChooser()
{
    static FontChooser chooser;
    return chooser;
}

// Drawn by drawSample in the chosen face; it holds Cyrillic and Latin letters and digits, so each
// kind shows in the sample.
const QString SampleText = QStringLiteral("АаБбЯя AaBbZz 123");
} // namespace

// A non-empty replacement answers instead of the window, and an empty optional from it means
// cancel, as a rejected dialog does. Any exec result other than Accepted, including closing the
// window, gives nullopt.
std::optional<CharStyle> chooseFont(QWidget *parent, const CharStyle &initial)
{
    if (fontChooser())
        return fontChooser()(initial);
    FontDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.style();
}

FontChooser setFontChooser(FontChooser chooser)
{
    // std::exchange installs the new function and hands back the old one, so a caller can later
    // restore it by passing the returned value.
    return std::exchange(fontChooser(), std::move(chooser));
}

// An attribute is set in the format only when the two styles differ in it, and a merged
// QTextCharFormat leaves unset attributes alone. Two equal styles give an empty format that
// changes nothing.
QTextCharFormat changedAttributes(const CharStyle &initial, const CharStyle &chosen)
{
    QTextCharFormat f;
    if (chosen.fontName != initial.fontName)
        f.setFontFamilies({chosen.fontName});
    if (chosen.pointSize != initial.pointSize)
        f.setFontPointSize(chosen.pointSize);
    if (chosen.bold != initial.bold)
        f.setFontWeight(chosen.bold ? QFont::Bold : QFont::Normal);
    if (chosen.italic != initial.italic)
        f.setFontItalic(chosen.italic);
    if (chosen.underline != initial.underline)
        f.setFontUnderline(chosen.underline);
    if (chosen.strikeOut != initial.strikeOut)
        f.setFontStrikeOut(chosen.strikeOut);
    // Colour counts as changed when the auto flag flips, or when both styles are manual and their
    // values differ. Two auto styles are equal whatever colour they store, because takeControls
    // stores 0 while auto is on.
    if (chosen.autoColor != initial.autoColor || (!chosen.autoColor && chosen.color != initial.color)) {
        if (chosen.autoColor)
            f.setForeground(QBrush()); // back to the ink colour
        else
            f.setForeground(chosen.toFormat().foreground());
    }
    if (chosen.charset != initial.charset)
        RichText::setCharset(f, chosen.charset);
    return f;
}

FontDialog::FontDialog(const CharStyle &initial, QWidget *parent) : QDialog(parent), m_style(initial)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Шрифт"));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("fontSearch"));
    m_search->setPlaceholderText(QStringLiteral("Поиск шрифта"));
    m_search->setClearButtonEnabled(true);
    m_search->setToolTip(QStringLiteral("Показывать только шрифты, в названии которых есть этот текст"));

    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("FontFace"));
    m_face->setEditable(false);
    m_face->setMaxVisibleItems(16);
    m_face->setPlaceholderText(QStringLiteral("Ничего не найдено")); // shown while the list is empty
    // Both spellings are kept so that takeControls can map the list entry back and leave the
    // design's name untouched when the user keeps that face.
    m_initialFace = initial.fontName;
    m_initialEntry = listedFamily(initial.fontName);
    if (m_initialEntry.isEmpty())
        m_initialEntry = initial.fontName; // a face the design names but this system lacks
    // With no search text the list always contains m_initialEntry, and current equals it, so
    // showFaces does not reach takeControls, which reads controls not yet created at this point.
    showFaces(QString());

    m_substitute = new QLabel(this);
    m_substitute->setObjectName(QStringLiteral("FontSubstitute"));
    m_substitute->setWordWrap(true);

    m_size = new WholeNumberBox(this);
    m_size->setObjectName(QStringLiteral("FontSize"));
    m_size->setRange(1, MaxFontPointSize);
    m_size->setSuffix(QStringLiteral(" пт"));
    // The box holds whole points: a style of 10.5 shows as 11, and takeControls keeps 10.5 until
    // the box moves away from 11.
    m_size->setValue(int(std::lround(initial.pointSize)));

    auto check = [this](const char *name, const QString &text, bool on) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        return box;
    };
    m_bold = check("FontBold", QStringLiteral("&Полужирный"), initial.bold);
    m_italic = check("FontItalic", QStringLiteral("&Курсив"), initial.italic);
    m_underline = check("FontUnderline", QStringLiteral("По&дчёркнутый"), initial.underline);
    m_strikeOut = check("FontStrikeOut", QStringLiteral("&Зачёркнутый"), initial.strikeOut);

    m_colour = new ColourSwatch(QStringLiteral("FontColour"), QString(), this);
    m_colour->setToolTip(QStringLiteral("Цвет текста: щёлкните или нажмите пробел, чтобы выбрать"));
    // An auto-coloured style shows 0 in the swatch, the same value takeControls stores as color
    // while auto is on.
    m_colour->showColour(initial.autoColor ? 0 : initial.color);
    m_colour->setMinimumSize(48, 22);
    auto *chooseColourButton = new QPushButton(QStringLiteral("&Цвет…"), this);
    chooseColourButton->setObjectName(QStringLiteral("FontColourButton"));
    m_autoColour = check("FontAutoColour", QStringLiteral("Цвет &чернил"), initial.autoColor);
    m_autoColour->setToolTip(QStringLiteral("Текст рисуется цветом чернил печати"));

    m_charset = new QComboBox(this);
    m_charset->setObjectName(QStringLiteral("FontCharset"));
    fillCharsetBox(m_charset);
    getcod(m_charset, initial.charset);

    m_sample = new QLabel(this);
    m_sample->setObjectName(QStringLiteral("FontSample"));
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumSize(360, 70);
    m_sample->setAlignment(Qt::AlignCenter);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Найти:"), m_search);
    form->addRow(QStringLiteral("&Шрифт:"), m_face);
    form->addRow(QString(), m_substitute);
    form->addRow(QStringLiteral("&Размер:"), m_size);
    auto *styles = new QHBoxLayout;
    for (QCheckBox *b : {m_bold, m_italic, m_underline, m_strikeOut})
        styles->addWidget(b);
    form->addRow(QStringLiteral("Начертание:"), styles);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addWidget(chooseColourButton);
    colourRow->addWidget(m_autoColour);
    colourRow->addStretch(1);
    form->addRow(QStringLiteral("Цвет:"), colourRow);
    form->addRow(QStringLiteral("К&одировка:"), m_charset);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Образец:"), this));
    layout->addWidget(m_sample);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Cancelling the colour chooser changes nothing. Unchecking auto colour fires toggled, and
    // takeControls runs there; the explicit call covers a box that was already unchecked, which
    // fires no signal.
    auto pickColour = [this] {
        const std::optional<uint32_t> c = chooseColour(this, m_colour->colour());
        if (!c)
            return;
        m_colour->showColour(*c);
        m_autoColour->setChecked(false);
        takeControls();
    };
    connect(m_colour, &ColourSwatch::clicked, this, pickColour);
    connect(chooseColourButton, &QPushButton::clicked, this, pickColour);
    // Every control leads to takeControls, which rereads all the controls, so the order in which
    // signals fire does not matter.
    connect(m_face, &QComboBox::currentIndexChanged, this, &FontDialog::takeControls);
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::takeControls);
    connect(m_charset, &QComboBox::currentIndexChanged, this, &FontDialog::takeControls);
    for (QCheckBox *b : {m_bold, m_italic, m_underline, m_strikeOut, m_autoColour})
        connect(b, &QCheckBox::toggled, this, &FontDialog::takeControls);
    connect(m_search, &QLineEdit::textChanged, this, &FontDialog::showFaces);
    const QList<QWidget *> order{m_search,           m_face,       m_size,      m_bold,
                                 m_italic,           m_underline,  m_strikeOut, m_colour,
                                 chooseColourButton, m_autoColour, m_charset};
    // Chains each widget to the next, so Tab follows this list rather than the order in which the
    // widgets were created.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_search->setFocus(); // typing at once narrows the list
    // Fills the substitute line and the sample for the initial style before any control changes.
    showSubstitute();
    drawSample();
}

void FontDialog::showFaces(const QString &search)
{
    const QString wanted = search.trimmed();
    QStringList faces = installedFontFamilies();
    // The design's face is kept in the list even when the system lacks it. The filter runs after
    // this, so a search can still drop it.
    if (!faces.contains(m_initialEntry))
        faces.prepend(m_initialEntry);
    if (!wanted.isEmpty())
        faces = faces.filter(wanted, Qt::CaseInsensitive);
    // While the chosen face is still the design's, its list entry is searched for instead: a
    // design face "Nimbus Sans [urw]" is found as the entry "Nimbus Sans".
    const QString current = m_style.fontName == m_initialFace ? m_initialEntry : m_style.fontName;
    {
        // Blocked signals stop clear and addItems from running takeControls on a half-built list.
        // A missing current face gives indexOf -1, which is raised to 0, the first match; on an
        // empty list the index stays -1.
        const QSignalBlocker block(m_face);
        m_face->clear();
        m_face->addItems(faces);
        // The delegate is installed only on the first fill and is reused on later ones.
        if (!qobject_cast<FontFamilyDelegate *>(m_face->itemDelegate()))
            m_face->setItemDelegate(new FontFamilyDelegate(m_face));
        m_face->setCurrentIndex(std::max<qsizetype>(faces.indexOf(current), 0));
    }
    // The face leaves the list: the first one found takes its place. Nothing found leaves the
    // chosen face as it was.
    if (!faces.isEmpty() && m_face->currentText() != current)
        takeControls();
}

void FontDialog::showSubstitute()
{
    const QString text = substitutionText(m_style.fontName);
    // The line stays when empty, so that the controls below do not jump as faces are chosen.
    m_substitute->setText(text.isEmpty() ? QString() : QStringLiteral("Нет в системе, рисуется: ") + text);
    // The face list's tool tip names the substitution too, through the same helpers as the label.
    m_face->setToolTip(fontListToolTip(m_style.fontName));
}

// Rebuilds m_style from the controls; fields not read here keep their earlier values.
void FontDialog::takeControls()
{
    // The entry standing for the design's face keeps the design's spelling ("Nimbus Sans [urw]").
    if (m_face->currentIndex() >= 0) {
        const QString entry = m_face->currentText();
        m_style.fontName = entry == m_initialEntry ? m_initialFace : entry;
    }
    // A size the user did not touch keeps its half point.
    if (int(std::lround(m_style.pointSize)) != m_size->value())
        m_style.pointSize = m_size->value();
    m_style.bold = m_bold->isChecked();
    m_style.italic = m_italic->isChecked();
    m_style.underline = m_underline->isChecked();
    m_style.strikeOut = m_strikeOut->isChecked();
    m_style.autoColor = m_autoColour->isChecked();
    // color is 0 whenever auto is on, whatever the swatch shows.
    m_style.color = m_style.autoColor ? 0 : m_colour->colour();
    // An item with no charset code leaves the earlier charset in place.
    if (const std::optional<int> code = charsetCodeOfItem(m_charset->currentIndex()))
        m_style.charset = *code;
    showSubstitute();
    drawSample();
}

void FontDialog::drawSample()
{
    // The seal's own glyph renderer, so that the face, style, character set and colour look as
    // they will on the seal. The line is scaled to fit the box whole, whatever the face's width.
    constexpr int SealMm = 40, PicturePx = 400, MarginPx = 8;
    // Example with the 360×70 box and margins of 8: heightPx is 54, roomPx is 344 and mmPerPx is
    // 0.1, so the line is first measured at 5.4 mm. If it measures 500 px, scale = 0.96·344/500 ≈
    // 0.66, giving about 3.57 mm, and top ≈ 8 + (54 − 35.7)/2 ≈ 17.2.
    const QSize size = m_sample->minimumSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    GlyphRenderer renderer(SealMm, 0);
    const double mmPerPx = double(SealMm) / PicturePx;
    GlyphRecord glyph;
    glyph.setFontName(m_style.fontName);
    glyph.charset = uint8_t(m_style.charset);
    glyph.bold = m_style.bold;
    glyph.italic = m_style.italic;
    glyph.underline = m_style.underline;
    glyph.strikeOut = m_style.strikeOut;
    glyph.color = m_style.glyphColor();
    // Sums each character's advance, divided by mmPerPx to turn millimetres into sample pixels.
    // The lambda reads glyph.sizeMm, so it gives different widths before and after the scale is
    // applied.
    auto lineWidthPx = [&] {
        double width = 0;
        for (QChar ch : SampleText) {
            glyph.ch = ch;
            width += double(renderer.getcharl(glyph, PicturePx, 100, 100)) / mmPerPx;
        }
        return width;
    };
    const double heightPx = size.height() - 2 * MarginPx;
    const double roomPx = size.width() - 2 * MarginPx;
    glyph.sizeMm = heightPx * mmPerPx;
    const double fullWidth = lineWidthPx();
    // A little room for an italic's overhang at the end.
    const double scale = fullWidth > 0 ? std::min(1.0, 0.96 * roomPx / fullWidth) : 1.0;
    glyph.sizeMm *= scale;
    const double top = MarginPx + (heightPx - heightPx * scale) / 2;
    // Centres the scaled line; max keeps the start at the margin if the line still overflows.
    double x = MarginPx + std::max(0.0, (roomPx - lineWidthPx()) / 2);
    QPainter painter(&image);
    for (QChar ch : SampleText) {
        glyph.ch = ch;
        GlyphPlacement placement;
        placement.position = 3; // anchored at the cell's top-left corner
        placement.x = int(std::lround(x));
        placement.y = int(std::lround(top));
        placement.sizePx = PicturePx;
        renderer.putchar(glyph, placement, painter);
        // The same advance that lineWidthPx uses, so the drawn line matches the width that was
        // centred.
        x += double(renderer.getcharl(glyph, PicturePx, 100, 100)) / mmPerPx;
    }
    painter.end();
    // Kept so that sample() returns exactly what was drawn.
    m_sampleImage = image;
    m_sample->setPixmap(QPixmap::fromImage(image));
}

} // namespace velunor
