#include "document/indexranges.h"

#include "document/fieldranges.h"
#include "render/starkinds.h"

#include <algorithm>

namespace velunor {

namespace {

constexpr int32_t LinePositionCount = 3; // "Снизу", "Сверху", "Посередине"

template <class T>
void keepOr(T &value, int first, int last, T fallback, QStringList *corrected = nullptr,
            const QString &label = QString())
{
    if (value >= first && value <= last)
        return;
    if (corrected)
        *corrected << correctedMessage(label, value, ValueRange{double(first), double(last), ""}, fallback);
    value = fallback;
}

} // namespace

void bringIndicesIntoRange(SealDocument &doc, QStringList *corrected)
{
    doc.currentRingLine = uint8_t(std::clamp<int>(doc.currentRingLine, 1, RingLineCount));
    doc.currentPictureSlot = std::clamp<int32_t>(doc.currentPictureSlot, 1, PictureSlotCount);
    doc.ringLineCursor = uint8_t(std::min<int>(doc.ringLineCursor, RingLineCount));
    keepOr<uint8_t>(doc.shapeKind, ShapeKind::Polyline, ShapeKind::Rectangle, ShapeKind::Circle, corrected,
                    QStringLiteral("вид контура"));
    keepOr<uint8_t>(doc.activeLineEditor, 1, 2, 1);
    for (int n = 1; n <= RingLineCount; ++n) {
        RingLineParams &line = doc.ringLine(n);
        keepOr<uint8_t>(line.starKind, 1, StarKindCount, 1, corrected, QStringLiteral("вид «Звёзды» строки %1").arg(n));
        keepOr<int32_t>(line.linePosition, 0, LinePositionCount - 1, 0, corrected,
                        QStringLiteral("расположение строки %1").arg(n));
    }
}

} // namespace velunor
