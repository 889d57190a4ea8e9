#pragma once
// Opening a picture for a frame or an underline: the open dialog for uncompressed bitmaps, then
// the picture turned into an ink mask. A picture that cannot be read is reported.

#include <QImage>
#include <cstdint>
#include <optional>

class QWidget;

namespace velunor {

// Empty when the user cancels or the file is not a readable picture (the error is shown).
std::optional<QImage> openInkMask(QWidget *parent, uint8_t threshold);

} // namespace velunor
