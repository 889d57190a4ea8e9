#pragma once
// The pictures of the user guide: the windows at their default size as a user sees them while
// following the guide's walk-through, what each output produces, and one example of each kind of
// design-check finding. scripts/guide-pictures writes them into docs/guide.

#include <QString>

namespace velunor {

class MainWindow;

// Returns the process exit code; says on stderr which picture could not be made.
int saveGuidePictures(MainWindow &window, const QString &folder);

} // namespace velunor
