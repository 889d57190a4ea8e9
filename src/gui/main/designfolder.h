#pragma once
// The folder the design file dialogs open in, and that "О программе" names.

#include <QString>

namespace velunor {

// The folder of the newest design opened or saved, while that folder exists; else the user's documents
// folder; else the home folder.
QString designFolder();

} // namespace velunor
