#include "document/indexranges.h"

#include "render/starkinds.h"

#include <algorithm>

namespace velunor {

namespace {

constexpr int32_t LinePositionCount = 3; // "Снизу", "Сверху", "Посередине"

template <class T> void keepOr(T &value, int first, int last, T fallback)
{
    if (value < first || value > last)
        value = fallback;
}

} // namespace

void bringIndicesIntoRange(SealDocument &doc)
{
    doc.currentRingLine = uint8_t(std::clamp<int>(doc.currentRingLine, 1, RingLineCount));
    doc.currentPictureSlot = std::clamp<int32_t>(doc.currentPictureSlot, 1, PictureSlotCount);
    doc.ringLineCursor = uint8_t(std::min<int>(doc.ringLineCursor, RingLineCount));
    keepOr<uint8_t>(doc.shapeKind, ShapeKind::Polyline, ShapeKind::Rectangle, ShapeKind::Circle);
    keepOr<uint8_t>(doc.activeLineEditor, 1, 2, 1);
    for (RingLineParams &line : doc.ringLines) {
        keepOr<uint8_t>(line.starKind, 1, StarKindCount, 1);
        keepOr<int32_t>(line.linePosition, 0, LinePositionCount - 1, 0);
    }
}

} // namespace velunor
