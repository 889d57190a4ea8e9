#pragma once
// Fixed-size records of the seal design with their byte images in the design file.

#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

namespace velunor {

// Outline kinds; stored as one byte, so any value read from a file is kept as is.
namespace ShapeKind {
constexpr uint8_t None = 0; // only while a design file is being read
constexpr uint8_t Polyline = 1;
constexpr uint8_t RegularPolygon = 2;
constexpr uint8_t Ellipse = 3;
constexpr uint8_t Circle = 4;
constexpr uint8_t Rectangle = 5;

// Circles and ellipses: their contour is a curve walked by angle, the others are made of sides.
constexpr bool isRound(uint8_t kind)
{
    return kind == Ellipse || kind == Circle;
}
} // namespace ShapeKind

// One directed straight outline segment, millimetres from the seal centre (x right, y down).
struct OutlineNode {
    double x1Mm = 0, y1Mm = 0, x2Mm = 0, y2Mm = 0;

    static constexpr int ByteSize = 32;
    void encode(QByteArray &out) const;
    static OutlineNode decode(std::span<const uint8_t, ByteSize> in);
    bool operator==(const OutlineNode &) const = default;
};

// Size of the segment tables: entries 0..1000, entry 0 and count + 1 are wrap-around slots.
constexpr int OutlineTableSize = 1001;
constexpr int MaxOutlineNodeCount = 996;
using OutlineTable = std::array<OutlineNode, OutlineTableSize>;

// A stroke that may be made of pictures: the picture frame and every ring line's underline.
// The flag bytes keep their raw value (a 2 read from a file stays 2 and counts as true).
struct StrokePictureParams {
    double thicknessMm = 0;
    int32_t pictureCount = 0;
    uint8_t even = 0;
    uint8_t perSide = 0;
    std::array<uint8_t, 2> padding{};

    static constexpr int ByteSize = 16;
    void encode(QByteArray &out) const;
    static StrokePictureParams decode(std::span<const uint8_t, ByteSize> in);
    bool operator==(const StrokePictureParams &) const = default;
};

// Parameters of one ring line (a top text line paired with a bottom text line).
struct RingLineParams {
    uint8_t starKind = 1;
    std::array<uint8_t, 7> padding1{};
    // Bytes 8..23: the underline stroke.
    double underlineThicknessMm = 0.0;
    int32_t underlinePictureCount = 40;
    uint8_t underlineEven = 1;
    uint8_t underlinePerSide = 0;
    std::array<uint8_t, 2> padding22{};
    int32_t charWidthPercent = 100;
    int32_t charHeightPercent = 100;
    int32_t linePosition = 0; // 0 "Снизу", 1 "Сверху", 2 "Посередине"
    std::array<uint8_t, 4> padding36{};
    double topIndentMm = 0.0;
    double bottomIndentMm = 0.1;
    uint8_t underlineFromPictures = 0;
    uint8_t inverted = 0;
    std::array<uint8_t, 2> padding58{};
    int32_t offsetPercent = 0;
    uint32_t underlineColor = 0; // 0x00BBGGRR
    std::array<uint8_t, 4> padding68{};

    StrokePictureParams underlineStroke() const;
    void setUnderlineStroke(const StrokePictureParams &s);

    static constexpr int ByteSize = 72;
    void encode(QByteArray &out) const;
    static RingLineParams decode(std::span<const uint8_t, ByteSize> in);
    bool operator==(const RingLineParams &) const = default;
};

} // namespace velunor
