#pragma once
// Fills the main window with a small example seal the way a user would: typing into the
// editors, choosing fonts and a colour, switching on a second centre picture, a rectangle
// outline and a picture frame. Dialogs are answered without windows. Used by the screenshot
// mode to picture a design in progress.

namespace velunor {

class MainWindow;

void fillSampleDesign(MainWindow &window);

} // namespace velunor
