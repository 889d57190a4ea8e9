#pragma once
// The font lists "Шрифт" of the ring-text and centre-text controls and of the font dialog: the
// installed font families, each drawn in its own face.

#include <QStringList>
#include <QStyledItemDelegate>

class QComboBox;

namespace velunor {

// A family name without the foundry Qt adds when several foundries make the same family:
// "Nimbus Sans [urw]" → "Nimbus Sans". Qt finds the family by either name.
QString withoutFoundry(const QString &family);

// One entry per installed family, foundries merged, in sorted order.
QStringList installedFontFamilies();

// The entry of installedFontFamilies() a face name stands for (case and foundry ignored), or
// an empty string when the system does not have the face.
QString listedFamily(const QString &face);

// The family the seal is drawn with for a face the system does not have ("Arial" → "Liberation
// Sans"), or an empty string when the system has it.
QString substituteFamily(const QString &face);

// "Arial → Liberation Sans" for a face the system does not have, else an empty string.
QString substitutionText(const QString &face);

// The tool tip of a font list showing face: what the list is for and, for a face the system
// does not have, which face is drawn instead.
QString fontListToolTip(const QString &face);

// Faces whose letters are pictures (Wingdings, Symbol): their names are drawn in the window's
// font, followed by a sample in the face.
bool isSymbolFamily(const QString &family);

// Draws each entry of a font list in its own face.
class FontFamilyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Fills a font list with the installed families, each drawn in its own face; the text shown
// stays as it was.
void fillFontList(QComboBox *box);

} // namespace velunor
