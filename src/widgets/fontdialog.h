#pragma once
// "Расширенный выбор шрифта": the font dialog behind a replaceable function, so that tests can
// answer it without a window.

#include "text/richtext.h"

#include <functional>
#include <optional>

class QWidget;

namespace velunor {

using FontChooser = std::function<std::optional<CharStyle>(const CharStyle &initial)>;

// Shows the font dialog loaded with initial; empty when the user cancels. Attributes the dialog
// does not offer (colour, character set) come back as they went in.
std::optional<CharStyle> chooseFont(QWidget *parent, const CharStyle &initial);

// Replaces the dialog; an empty function restores it. Returns the previous one.
FontChooser setFontChooser(FontChooser chooser);

} // namespace velunor
