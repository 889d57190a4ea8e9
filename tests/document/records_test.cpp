#include "document/colourref.h"
#include "document/records.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

template <size_t N> std::span<const uint8_t, N> bytesOf(const QByteArray &a)
{
    return std::span<const uint8_t, N>(reinterpret_cast<const uint8_t *>(a.constData()), N);
}

double doubleAt(const QByteArray &a, int offset)
{
    double v;
    std::memcpy(&v, a.constData() + offset, 8);
    return v;
}

int32_t int32At(const QByteArray &a, int offset)
{
    return int32_t(uint8_t(a[offset]) | uint8_t(a[offset + 1]) << 8 | uint8_t(a[offset + 2]) << 16 |
                   uint32_t(uint8_t(a[offset + 3])) << 24);
}

} // namespace

TEST(OutlineNodeImage, FieldsAtTheirOffsets)
{
    QByteArray out;
    OutlineNode{1.5, -2.25, 3.0, 4.125}.encode(out);
    ASSERT_EQ(out.size(), 32);
    EXPECT_EQ(doubleAt(out, 0), 1.5);
    EXPECT_EQ(doubleAt(out, 8), -2.25);
    EXPECT_EQ(doubleAt(out, 16), 3.0);
    EXPECT_EQ(doubleAt(out, 24), 4.125);
    EXPECT_EQ(OutlineNode::decode(bytesOf<32>(out)), (OutlineNode{1.5, -2.25, 3.0, 4.125}));
}

TEST(StrokePictureParamsImage, FieldsAtTheirOffsetsAndPaddingKept)
{
    StrokePictureParams s{1.5, 40, 1, 0, {0xAB, 0xCD}};
    QByteArray out;
    s.encode(out);
    ASSERT_EQ(out.size(), 16);
    EXPECT_EQ(doubleAt(out, 0), 1.5);
    EXPECT_EQ(int32At(out, 8), 40);
    EXPECT_EQ(uint8_t(out[12]), 1);
    EXPECT_EQ(uint8_t(out[13]), 0);
    EXPECT_EQ(uint8_t(out[14]), 0xAB);
    EXPECT_EQ(uint8_t(out[15]), 0xCD);
    EXPECT_EQ(StrokePictureParams::decode(bytesOf<16>(out)), s);
}

TEST(RingLineParamsImage, DefaultRecordLayout)
{
    RingLineParams p;
    p.starKind = 7;
    p.topIndentMm = 0.2;
    p.offsetPercent = -30;
    p.underlineColor = 0x00FF8040;
    p.linePosition = 2;
    QByteArray out;
    p.encode(out);
    ASSERT_EQ(out.size(), 72);
    EXPECT_EQ(uint8_t(out[0]), 7);
    EXPECT_EQ(doubleAt(out, 8), 0.0);  // underline thickness
    EXPECT_EQ(int32At(out, 16), 40);   // underline picture count
    EXPECT_EQ(uint8_t(out[20]), 1);    // even
    EXPECT_EQ(uint8_t(out[21]), 0);    // per side
    EXPECT_EQ(int32At(out, 24), 100);  // width %
    EXPECT_EQ(int32At(out, 28), 100);  // height %
    EXPECT_EQ(int32At(out, 32), 2);    // line position
    EXPECT_EQ(doubleAt(out, 40), 0.2); // top indent
    EXPECT_EQ(doubleAt(out, 48), 0.1); // bottom indent
    EXPECT_EQ(int32At(out, 60), -30);
    EXPECT_EQ(uint32_t(int32At(out, 64)), 0x00FF8040u);
}

TEST(RingLineParamsImage, AnyLoadedImageWritesBackByteForByte)
{
    // Every byte distinct and non-zero, so padding and raw flag bytes (2 and above) are covered.
    QByteArray in(72, '\0');
    for (int i = 0; i < 72; ++i)
        in[i] = char(i * 7 + 3);
    const RingLineParams p = RingLineParams::decode(bytesOf<72>(in));
    QByteArray out;
    p.encode(out);
    EXPECT_EQ(out, in);
    EXPECT_TRUE(p.underlineEven); // a flag byte above 1 still counts as true
    EXPECT_EQ(p.underlineStroke().padding[0], uint8_t(22 * 7 + 3));
}

TEST(Colours, BgrValuesConvertBothWays)
{
    struct Case {
        uint32_t bgr;
        QRgb rgb;
        uint32_t complement;
    };
    const Case cases[] = {
        {0x000000, qRgb(0, 0, 0), 0xFFFFFF},
        {0x0000FF, qRgb(255, 0, 0), 0xFFFF00}, // red sits in the low byte
        {0xC08040, qRgb(0x40, 0x80, 0xC0), 0x3F7FBF},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toQRgb(c.bgr), c.rgb);
        EXPECT_EQ(fromQRgb(c.rgb), c.bgr);
        EXPECT_EQ(toQColor(c.bgr).rgb(), c.rgb);
        EXPECT_EQ(complementaryColour(c.bgr), c.complement);
    }
}
