#pragma once
// Saves a picture of every page of the main window, of the live preview and of the about
// window into a folder (used to check the layout and for the documentation).

#include <QString>

namespace velunor {

class MainWindow;

// Returns the process exit code. startupMs is the time from program start to the shown window.
int saveScreenshots(MainWindow &window, const QString &folder, qint64 startupMs);

} // namespace velunor
