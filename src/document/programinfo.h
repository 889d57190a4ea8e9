#pragma once
// What the program is and what it is built from: shown by "О программе" and `velunor-cli --version`.

#include <QString>
#include <vector>

namespace velunor {

struct LinkedLibrary {
    QString name;
    QString version;
};

QString programName();
QString programDescription();
QString programLicence();
// The libraries the program runs on, with the versions actually loaded where the library can
// tell (Qt, libzip, OpenCV), else the version it was built against.
std::vector<LinkedLibrary> linkedLibraries();
// "Qt 6.4.2, libzip 1.7.3, …"
QString linkedLibrariesLine();

} // namespace velunor
