#pragma once
// The faces of the packages the program depends on (fonts-liberation, fonts-dejavu-core,
// fonts-symbola) draw the seal, not another package's faces of the same family name:
// fonts-liberation2 also calls its faces "Liberation Sans", with other shapes, and an office
// suite brings it. Where fontconfig chooses the faces, the program loads its own configuration on
// top of the system's before anything asks for a face: for each of these families whose
// declared files are installed, fontconfig sees those files only. A family of another name, the
// real Arial among them, is not touched, so it still wins over its twin.
//
// Only this file knows fontconfig; without it (Windows, macOS) nothing happens.

#include <QStringList>

namespace velunor {

// Makes the declared faces the only faces of their families for this process. Call before the
// Q(Gui)Application is made (fontconfig is read once, when the first face is looked up); a
// second call does nothing. Returns the families so kept (empty without fontconfig or when none
// of the declared files is installed).
QStringList preferDeclaredFaces();

} // namespace velunor
