#include "widgets/fontdialog.h"

#include <QFontDialog>

namespace velunor {

namespace {
FontChooser &fontChooser()
{
    static FontChooser chooser;
    return chooser;
}
} // namespace

std::optional<CharStyle> chooseFont(QWidget *parent, const CharStyle &initial)
{
    if (fontChooser())
        return fontChooser()(initial);
    QFont font(initial.fontName);
    font.setPointSizeF(initial.pointSize);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok)
        return std::nullopt;
    CharStyle style = initial;
    style.fontName = chosen.family();
    if (chosen.pointSizeF() > 0)
        style.pointSize = chosen.pointSizeF();
    style.bold = chosen.bold();
    style.italic = chosen.italic();
    style.underline = chosen.underline();
    style.strikeOut = chosen.strikeOut();
    return style;
}

FontChooser setFontChooser(FontChooser chooser)
{
    return std::exchange(fontChooser(), std::move(chooser));
}

} // namespace velunor
