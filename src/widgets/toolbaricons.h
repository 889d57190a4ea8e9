#pragma once
// The pictures of the tool-bar buttons, drawn in code.

#include <QIcon>
#include <cstdint>

namespace velunor::toolbaricons {

QIcon newSeal();
QIcon openParameters();
QIcon saveParameters();
QIcon savePicture();
QIcon print();
QIcon preview();
// From the desktop's icon theme when it has one, else the program's own picture.
QIcon exportSeal();
QIcon wordDocument();
// A swatch of the ink colour (0x00BBGGRR).
QIcon inkColour(uint32_t colour);

} // namespace velunor::toolbaricons
