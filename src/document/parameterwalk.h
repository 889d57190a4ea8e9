#pragma once
// The one order in which the design file holds the document. Both directions run this walk:
// the writer visitor takes each item by value and appends it, the reader visitor takes it by
// reference and fills it, so the two can never disagree about the layout.
//
// A visitor provides: section(label), outline(count, table), picture(image), richText(text),
// text(string), flag(bool or byte: stored 1/0, read true exactly when 1), raw8(byte kept as
// is), byteIn4(byte widened to four), i32, u32, f64, stepper(16-bit position in four bytes)
// and ringLine(record).

#include "document/sealdocument.h"

#include <QString>

namespace velunor {

template <class Visitor, class Doc>
void walkParameters(Visitor &v, Doc &d)
{
    auto &c = d.controls;

    v.section(QStringLiteral("контур"));
    v.outline(d.outlineNodeCount, d.outlineNodes);

    for (int s = 1; s <= PictureSlotCount; ++s) {
        v.section(QStringLiteral("рисунок %1 в центре").arg(s));
        v.picture(d.pictureBitmaps[size_t(s - 1)]);
    }
    for (int n = 1; n <= RingLineCount; ++n) {
        v.section(QStringLiteral("рисунок линии строки %1").arg(n));
        v.picture(d.underlineBitmaps[size_t(n - 1)]);
    }

    v.section(QStringLiteral("текст «Верхние строки»"));
    v.richText(d.topText);
    v.section(QStringLiteral("текст «Нижние строки»"));
    v.richText(d.bottomText);
    v.section(QStringLiteral("текст в центре"));
    v.richText(d.centreText);

    v.section(QStringLiteral("тексты полей"));
    v.text(c.comboBox1);
    v.text(c.fontnamec);
    v.text(c.fontName);
    v.text(c.fontsizec);
    v.text(c.fontSize);
    for (int n = 1; n <= 21; ++n)
        v.text(c.labeledEditText[size_t(n)]);
    for (int n = 1; n <= 18; ++n)
        v.text(c.editText[size_t(n)]);

    v.section(QStringLiteral("состояние элементов"));
    for (int n = 1; n <= 14; ++n)
        v.flag(c.checkBox[size_t(n)]);
    v.flag(c.boldButton);
    v.flag(c.italicButton);
    for (int n = 1; n <= 35; ++n)
        v.flag(c.speedButtonDown[size_t(n)]);
    v.i32(c.spinEdit1);
    v.i32(c.spinedit2);
    for (int n = 1; n <= 7; ++n) {
        v.u32(c.panel[size_t(n)].colour);
        v.u32(c.panel[size_t(n)].captionColour);
    }
    for (int n = 1; n <= 4; ++n)
        v.i32(c.trackBar[size_t(n)]);
    for (int n = 2; n <= 9; ++n)
        v.stepper(c.upDown[size_t(n)]);
    v.stepper(c.upDown[9]); // stored a second time; on reading the second copy wins
    for (int n = 10; n <= 41; ++n)
        v.stepper(c.upDown[size_t(n)]);

    v.section(QStringLiteral("параметры строк"));
    for (auto &line : d.ringLines)
        v.ringLine(line);

    v.section(QStringLiteral("параметры печати"));
    v.byteIn4(d.ringLineCursor);
    v.byteIn4(d.currentRingLine);
    v.byteIn4(d.shapeKind);
    v.byteIn4(d.activeLineEditor);
    v.u32(d.inkColor);
    v.i32(d.centreCharHeightPercent);
    v.i32(d.centreCharWidthPercent);
    v.i32(d.reservedInt);
    v.i32(d.initialFramePictureCount);
    v.u32(d.frameColor);
    v.i32(d.polygonCorners);
    v.i32(d.thumbHalfWidthPx);
    v.i32(d.thumbHalfHeightPx);
    v.i32(d.thumbRadiusPx);
    v.i32(d.sealSizeMm);
    v.i32(d.currentPictureSlot);
    v.i32(d.thumbMouseX);
    v.i32(d.thumbMouseY);

    v.flag(d.finalRender);
    v.flag(d.fontControlsSyncing);
    v.flag(d.autoDistribution);
    v.flag(d.minimalIndent);
    v.flag(d.layingBottomRun);
    v.flag(d.reservedFlag);
    v.flag(d.polylineOpenEnd);
    v.flag(d.polylineRubberBand);
    v.flag(d.outlineFixed);
    v.flag(d.splitBySides);
    v.flag(d.blurMode);

    v.f64(d.placeXCm);
    v.f64(d.placeYCm);
    v.f64(d.sheetWidthCm);
    v.f64(d.sheetHeightCm);
    v.f64(d.centreCharSpacingMm);
    v.f64(d.centreLineSpacingMm);
    v.f64(d.centreOutlineMm);
    v.f64(d.outlineRadiusMm);
    v.f64(d.centreMmPerPoint);
    v.f64(d.ringMmPerPoint);
    v.f64(d.contourLength);
    v.f64(d.ringCharSpacingMm);
    v.f64(d.initialFrameThicknessMm);
    v.f64(d.stepperValue);
    v.f64(d.frameLine1Mm);
    v.f64(d.frameLine2Mm);
    v.f64(d.frameGapMm);
    v.f64(d.radiusMm);
    v.f64(d.semiAxisXMm);
    v.f64(d.semiAxisYMm);

    for (auto &x : d.pictureOffsetXMm)
        v.f64(x);
    for (auto &y : d.pictureOffsetYMm)
        v.f64(y);
    for (auto &col : d.pictureColor)
        v.u32(col);
    for (auto &col : d.pictureLoadColor)
        v.u32(col);
    for (auto &w : d.pictureWidthPercent)
        v.i32(w);
    for (auto &h : d.pictureHeightPercent)
        v.i32(h);
    for (auto &e : d.pictureEnabled)
        v.raw8(e);
    for (auto &a : d.pictureAutoSize)
        v.raw8(a);

    // The picture-frame block, laid out as a StrokePictureParams.
    v.f64(d.pictureFrameThicknessMm);
    v.i32(d.pictureFrameCount);
    v.raw8(d.pictureFrameEven);
    v.raw8(d.pictureFramePerSide);
    for (auto &p : d.pictureFramePadding)
        v.raw8(p);
}

} // namespace velunor
