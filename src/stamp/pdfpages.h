#pragma once
// The frame of a qpdf page (pageframe.h): its boxes, rotation and unit, with the inheritance
// and the damage real files have (boxes upside down, a CropBox reaching past the MediaBox, a
// /Rotate of −90 or 450).

#include "stamp/pageframe.h"

#include <optional>

class QPDFPageObjectHelper;

namespace velunor {

// Nothing when the page has no usable MediaBox.
std::optional<PageFrame> pageFrameOf(QPDFPageObjectHelper &page);

} // namespace velunor
