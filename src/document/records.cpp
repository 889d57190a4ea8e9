#include "document/records.h"

#include "document/bytestream.h"

namespace velunor {

void OutlineNode::encode(QByteArray &out) const
{
    ByteWriter w(out);
    w.f64(x1Mm);
    w.f64(y1Mm);
    w.f64(x2Mm);
    w.f64(y2Mm);
}

OutlineNode OutlineNode::decode(std::span<const uint8_t, ByteSize> in)
{
    ByteReader r(in);
    OutlineNode n;
    n.x1Mm = r.f64();
    n.y1Mm = r.f64();
    n.x2Mm = r.f64();
    n.y2Mm = r.f64();
    return n;
}

void StrokePictureParams::encode(QByteArray &out) const
{
    ByteWriter w(out);
    w.f64(thicknessMm);
    w.i32(pictureCount);
    w.u8(even);
    w.u8(perSide);
    w.bytes(padding);
}

StrokePictureParams StrokePictureParams::decode(std::span<const uint8_t, ByteSize> in)
{
    ByteReader r(in);
    StrokePictureParams s;
    s.thicknessMm = r.f64();
    s.pictureCount = r.i32();
    s.even = r.u8();
    s.perSide = r.u8();
    r.bytes(s.padding);
    return s;
}

StrokePictureParams RingLineParams::underlineStroke() const
{
    return {underlineThicknessMm, underlinePictureCount, underlineEven, underlinePerSide, padding22};
}

void RingLineParams::setUnderlineStroke(const StrokePictureParams &s)
{
    underlineThicknessMm = s.thicknessMm;
    underlinePictureCount = s.pictureCount;
    underlineEven = s.even;
    underlinePerSide = s.perSide;
    padding22 = s.padding;
}

void RingLineParams::encode(QByteArray &out) const
{
    ByteWriter w(out);
    w.u8(starKind);
    w.bytes(padding1);
    underlineStroke().encode(out);
    w.i32(charWidthPercent);
    w.i32(charHeightPercent);
    w.i32(linePosition);
    w.bytes(padding36);
    w.f64(topIndentMm);
    w.f64(bottomIndentMm);
    w.u8(underlineFromPictures);
    w.u8(inverted);
    w.bytes(padding58);
    w.i32(offsetPercent);
    w.u32(underlineColor);
    w.bytes(padding68);
}

RingLineParams RingLineParams::decode(std::span<const uint8_t, ByteSize> in)
{
    ByteReader r(in);
    RingLineParams p;
    p.starKind = r.u8();
    r.bytes(p.padding1);
    p.setUnderlineStroke(StrokePictureParams::decode(in.subspan<8, StrokePictureParams::ByteSize>()));
    ByteReader rest(in.subspan<24>());
    p.charWidthPercent = rest.i32();
    p.charHeightPercent = rest.i32();
    p.linePosition = rest.i32();
    rest.bytes(p.padding36);
    p.topIndentMm = rest.f64();
    p.bottomIndentMm = rest.f64();
    p.underlineFromPictures = rest.u8();
    p.inverted = rest.u8();
    rest.bytes(p.padding58);
    p.offsetPercent = rest.i32();
    p.underlineColor = rest.u32();
    rest.bytes(p.padding68);
    return p;
}

} // namespace velunor
