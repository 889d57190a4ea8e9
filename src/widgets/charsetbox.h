#pragma once
// The "Кодировка" boxes of the ring-text and centre-text font controls.

class QComboBox;

namespace velunor {

// Fills the box with the 20 character-set names, "Other" last, and selects the first.
void fillCharsetBox(QComboBox *box);

// Shows a character set: the first item with that code, "Other" for a code not in the table.
// Showing does not count as a choice, so the box's change handler does not run.
void getcod(QComboBox *box, int code);

} // namespace velunor
