#pragma once
// Turning pictures the user opens into two-tone ink masks: black where the seal carries ink,
// white elsewhere.

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace velunor {

// Threshold for frame and underline pictures; centre pictures use 255 − "Яркость".
constexpr uint8_t FixedInkThreshold = 128;

// A pixel is ink when any of its channels is at most the threshold (the darkest channel
// decides). Returns a one-bit mask of the picture's size, palette white then black, with the
// ink pixels set to the given colour's nearer palette entry (black for every loading handler).
QImage uncolor(const QImage &source, uint8_t threshold, uint32_t colour = 0);

// Reads a picture file. On failure returns nothing and explains why in error.
std::optional<QImage> loadPictureFile(const QString &path, QString *error);

// Reads a picture file and turns it into an ink mask.
std::optional<QImage> loadInkMask(const QString &path, uint8_t threshold, QString *error);

} // namespace velunor
