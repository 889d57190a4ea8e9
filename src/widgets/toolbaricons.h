#pragma once
// The pictures of the tool-bar buttons, drawn in code.

#include <QIcon>

namespace velunor::toolbaricons {

QIcon newSeal();
QIcon openParameters();
QIcon saveParameters();
QIcon savePicture();
QIcon print();
QIcon preview();

} // namespace velunor::toolbaricons
