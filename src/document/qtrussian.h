#pragma once
// Qt's own texts (standard dialogs, context menus, dialog buttons, the command-line help's
// headings and the parser's complaints) in Russian, from Qt's translations (Debian
// qt6-translations-l10n). The program's own texts are Russian already.

namespace velunor {

// Loads and installs qtbase_ru for the running application; false when it is not installed,
// and Qt's texts stay in English.
bool installQtRussian();

} // namespace velunor
