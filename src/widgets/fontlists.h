#pragma once
// The font lists "Шрифт" of the ring-text and centre-text controls: the installed font faces.

#include <QStringList>

class QComboBox;

namespace velunor {

// One entry per installed face name, in sorted order.
QStringList installedFontFamilies();

// Fills a font list with the installed faces; the text shown stays as it was.
void fillFontList(QComboBox *box);

} // namespace velunor
