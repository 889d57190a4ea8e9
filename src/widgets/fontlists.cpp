/*
 * Builds the installed font list shared by the font controls and the font dialog, and draws its
 * entries. Family names lose a trailing bracketed foundry and are merged case-insensitively and
 * sorted. listedFamily maps a design's face name to that list's spelling. substituteFamily,
 * substitutionText and fontListToolTip name the face drawn when the system lacks one.
 * FontFamilyDelegate paints each entry in its own face. Names of faces that isSymbolFamily accepts
 * are painted in the window's font instead, followed by a sample in the face.
 */
#include "widgets/fontlists.h"

#include "text/sealfonts.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>

namespace velunor {

namespace {
// Letters a picture face turns into pictures; they follow its name in the list.
const QString SymbolSample = QStringLiteral("AaBbCc 123");
// Horizontal inset of the name on each side; paint uses it once per side and sizeHint adds it
// twice to the width.
constexpr int TextMargin = 4;
// Passed to resolveGlyph for each sample letter of a face that symbolFaceOf recognises.
constexpr uint8_t SymbolCharset = 2;

// Starts from base, so the view's size and other font attributes stay and only the family changes.
QFont faceFont(const QString &family, const QFont &base)
{
    QFont font = base;
    font.setFamilies({family});
    return font;
}
} // namespace

// The endsWith test skips the regex for most names. The pattern removes one final bracketed group
// and its surrounding spaces: "Nimbus Sans [urw]" gives "Nimbus Sans". A name that is nothing but
// a bracket group would become empty, so it is returned unchanged.
QString withoutFoundry(const QString &family)
{
    if (!family.trimmed().endsWith(QLatin1Char(']')))
        return family;
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]\\s*$"));
    QString name = family;
    name.remove(foundry);
    return name.isEmpty() ? family : name;
}

// Keeps the first spelling met for each case-folded name, so two foundries of one family give a
// single entry. QCollator with case ignored gives the locale's order.
QStringList installedFontFamilies()
{
    QStringList families;
    QSet<QString> seen;
    for (const QString &family : QFontDatabase::families()) {
        const QString name = withoutFoundry(family);
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        families << name;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(), collator);
    return families;
}

// Returns the list's spelling, not the caller's: "nimbus sans [urw]" gives "Nimbus Sans". An empty
// or blank name gives an empty string.
QString listedFamily(const QString &face)
{
    const QString wanted = withoutFoundry(face.trimmed());
    if (wanted.isEmpty())
        return {};
    // The first foundry's spelling, as installedFontFamilies() keeps it.
    for (const QString &family : QFontDatabase::families()) {
        const QString name = withoutFoundry(family);
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

// Empty for an empty name and for any installed face. Qt's own match, read through QFontInfo,
// decides only when resolveFamily returns the same name, ignoring case.
QString substituteFamily(const QString &face)
{
    const QString name = face.trimmed();
    if (name.isEmpty() || !listedFamily(name).isEmpty())
        return {};
    // The seal's own twins first (Arial → Liberation Sans), then whatever Qt falls back to.
    const QString resolved = resolveFamily(name);
    if (resolved.compare(name, Qt::CaseInsensitive) != 0)
        return withoutFoundry(resolved);
    return withoutFoundry(QFontInfo(QFont(name)).family());
}

QString substitutionText(const QString &face)
{
    const QString substitute = substituteFamily(face);
    if (substitute.isEmpty())
        return {};
    return face.trimmed() + QStringLiteral(" → ") + substitute;
}

QString fontListToolTip(const QString &face)
{
    const QString purpose = QStringLiteral("Шрифт выделенного текста");
    const QString substitution = substitutionText(face);
    if (substitution.isEmpty())
        return purpose;
    return purpose + QStringLiteral("\nНет в системе, рисуется: ") + substitution;
}

bool isSymbolFamily(const QString &family)
{
    // Cached per exact family string, as paint asks for every row drawn. The hash is only added
    // to, so a face keeps its first answer for the rest of the run.
    static QHash<QString, bool> known;
    if (auto it = known.constFind(family); it != known.constEnd())
        return *it;
    // Picture faces with a Latin map too (Standard Symbols, Dingbats) would spell their names
    // in Greek letters or pictures.
    bool symbol = symbolFaceOf(family) != SymbolFace::None ||
                  QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
    if (!symbol) {
        // A face that cannot spell its own name would show boxes or borrowed letters.
        QFont font(family);
        // NoFontMerging stops Qt from borrowing letters from other faces, so supportsCharacter
        // reports the face itself. An invalid raw font leaves the face counted as text.
        font.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid()) {
            // Spaces are skipped, and one unsupported letter of the name is enough.
            for (const QChar ch : family) {
                if (!ch.isSpace() && !raw.supportsCharacter(ch)) {
                    symbol = true;
                    break;
                }
            }
        }
    }
    known.insert(family, symbol);
    return symbol;
}

// The style draws the row with its text emptied, then the name is drawn inside the margins in the
// highlighted or normal text colour.
void FontFamilyDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString family = opt.text;
    opt.text.clear();
    // Background, selection and focus as the style draws them; the name is drawn below.
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = opt.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    if (isSymbolFamily(family)) {
        painter->setFont(opt.font);
        const QFontMetrics fm(opt.font);
        const QString name = fm.elidedText(family, Qt::ElideRight, area.width());
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, name);
        // The sample starts two average character widths after the elided name, in the window's
        // font metrics.
        const QRect sample = area.adjusted(fm.horizontalAdvance(name) + 2 * fm.averageCharWidth(), 0, 0, 0);
        // Faces that symbolFaceOf does not know draw the sample directly; known ones go letter by
        // letter through resolveGlyph.
        if (symbolFaceOf(family) == SymbolFace::None) {
            painter->setFont(faceFont(family, opt.font));
            painter->drawText(sample, Qt::AlignVCenter | Qt::AlignLeft, SymbolSample);
        } else {
            // As the seal draws them: a picture the face lacks comes from a stand-in face.
            int x = sample.left();
            for (const QChar ch : SymbolSample) {
                const ResolvedGlyph glyph = resolveGlyph(family, SymbolCharset, ch);
                const QFont font = faceFont(glyph.family, opt.font);
                painter->setFont(font);
                painter->drawText(QRect(x, sample.top(), sample.right() - x, sample.height()),
                                  Qt::AlignVCenter | Qt::AlignLeft, glyph.text);
                // A space advances by the window font's width, and any other letter by the width
                // of the text resolveGlyph gave, in the face it chose.
                x += ch.isSpace() ? fm.horizontalAdvance(ch) : QFontMetrics(font).horizontalAdvance(glyph.text);
            }
        }
    } else {
        const QFont font = faceFont(family, opt.font);
        painter->setFont(font);
        // Elided with the face's own metrics, because a wide face fills the row sooner than the
        // window's font.
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(font).elidedText(family, Qt::ElideRight, area.width()));
    }
    painter->restore();
}

QSize FontFamilyDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString family = index.data(Qt::DisplayRole).toString();
    const QFontMetrics ui(option.font);
    const QFontMetrics face(faceFont(family, option.font));
    // Tall faces get their height, up to twice a line of the window's font.
    const int height = std::min(std::max(ui.height(), face.height()), 2 * ui.height()) + 4;
    size.setHeight(std::max(size.height(), height));
    size.setWidth(std::max(size.width(), face.horizontalAdvance(family) + 2 * TextMargin));
    return size;
}

void fillFontList(QComboBox *box)
{
    // Signals are blocked, so listeners see no index changes while the list is refilled.
    const QSignalBlocker block(box);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(installedFontFamilies());
    if (!qobject_cast<FontFamilyDelegate *>(box->itemDelegate()))
        box->setItemDelegate(new FontFamilyDelegate(box));
    // Only an editable box gets the earlier text back. A non-editable one stays on whatever item
    // the refill left current.
    if (box->isEditable())
        box->setEditText(shown);
}

} // namespace velunor
