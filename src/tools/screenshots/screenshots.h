#pragma once
// Saves a picture of every page of the main window, of the live preview and of the about
// window into a folder, then the same for an example design filled in through the controls
// (used to check the layout and for the documentation).

#include <QElapsedTimer>
#include <QString>

namespace velunor {

class MainWindow;

// Returns the process exit code. Reports the time from the start of main (clock) to the first
// exposed frame of the main window, and from the launch when VELUNOR_LAUNCH_MS holds the launch
// time in milliseconds since the epoch.
int saveScreenshots(MainWindow &window, const QString &folder, const QElapsedTimer &clock);

} // namespace velunor
