#pragma once
// Pictures a new design starts with, drawn by code: the band picture of frames and underline
// lines, and the neutral emblem every centre-picture slot holds until the user opens another.

#include <QImage>

namespace velunor {

// Two-colour ink masks: palette entry 0 white, entry 1 black.
QImage makeInkMask(int width, int height);

// 50 x 20, one bit per pixel: a black triangle standing on its base (teeth pointing outwards
// when repeated round a frame).
QImage defaultBandPicture();

// One bit per pixel: a five-pointed star inside a ring.
QImage defaultEmblem();

} // namespace velunor
