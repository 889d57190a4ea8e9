#pragma once
// The one list of the document's stored fields, in the order the design file holds them. Every
// view of the stored document runs this walk: the writer visitor takes each item by value and
// appends it, the reader visitor takes it by reference and fills it, the JSON dump prints it,
// and the tests compare documents item by item, so none of them can miss or reorder a field.
//
// A visitor provides: section(label), and for each item, its name first: outline(count,
// table), picture(image), richText(text), text(string), flag(bool or byte: stored 1/0, read
// true exactly when 1), raw8(byte kept as is), byteIn4(byte widened to four), i32, u32,
// colour (a u32 that holds 0x00BBGGRR), f64, stepper(16-bit position in four bytes) and
// ringLine(record).

#include "document/sealdocument.h"

#include <QString>

namespace velunor {

// The name of a stored item: the document field it comes from and, for one element of an
// array field, its index (-1 for a plain field).
struct FieldName {
    const char *name;
    int index = -1;
};

template <class Visitor, class Doc> void walkParameters(Visitor &v, Doc &d)
{
    auto &c = d.controls;

    v.section(QStringLiteral("контур"));
    v.outline({"outlineNodes"}, d.outlineNodeCount, d.outlineNodes);

    for (int s = 1; s <= PictureSlotCount; ++s) {
        v.section(QStringLiteral("рисунок %1 в центре").arg(s));
        v.picture({"pictureBitmaps", s - 1}, d.pictureBitmaps[size_t(s - 1)]);
    }
    for (int n = 1; n <= RingLineCount; ++n) {
        v.section(QStringLiteral("рисунок линии строки %1").arg(n));
        v.picture({"underlineBitmaps", n - 1}, d.underlineBitmaps[size_t(n - 1)]);
    }

    v.section(QStringLiteral("текст «Верхние строки»"));
    v.richText({"topText"}, d.topText);
    v.section(QStringLiteral("текст «Нижние строки»"));
    v.richText({"bottomText"}, d.bottomText);
    v.section(QStringLiteral("текст в центре"));
    v.richText({"centreText"}, d.centreText);

    v.section(QStringLiteral("тексты полей"));
    v.text({"controls.comboBox1"}, c.comboBox1);
    v.text({"controls.fontnamec"}, c.fontnamec);
    v.text({"controls.fontName"}, c.fontName);
    v.text({"controls.fontsizec"}, c.fontsizec);
    v.text({"controls.fontSize"}, c.fontSize);
    for (int n = 1; n <= 21; ++n)
        v.text({"controls.labeledEditText", n}, c.labeledEditText[size_t(n)]);
    for (int n = 1; n <= 18; ++n)
        v.text({"controls.editText", n}, c.editText[size_t(n)]);

    v.section(QStringLiteral("состояние элементов"));
    for (int n = 1; n <= 14; ++n)
        v.flag({"controls.checkBox", n}, c.checkBox[size_t(n)]);
    v.flag({"controls.boldButton"}, c.boldButton);
    v.flag({"controls.italicButton"}, c.italicButton);
    for (int n = 1; n <= 35; ++n)
        v.flag({"controls.speedButtonDown", n}, c.speedButtonDown[size_t(n)]);
    v.i32({"controls.spinEdit1"}, c.spinEdit1);
    v.i32({"controls.spinedit2"}, c.spinedit2);
    for (int n = 1; n <= 7; ++n) {
        v.colour({"controls.panelColour", n}, c.panel[size_t(n)].colour);
        v.colour({"controls.panelCaptionColour", n}, c.panel[size_t(n)].captionColour);
    }
    for (int n = 1; n <= 4; ++n)
        v.i32({"controls.trackBar", n}, c.trackBar[size_t(n)]);
    for (int n = 2; n <= 9; ++n)
        v.stepper({"controls.upDown", n}, c.upDown[size_t(n)]);
    v.stepper({"controls.upDown", 9}, c.upDown[9]); // stored a second time; on reading the second copy wins
    for (int n = 10; n <= 41; ++n)
        v.stepper({"controls.upDown", n}, c.upDown[size_t(n)]);

    v.section(QStringLiteral("параметры строк"));
    for (int n = 0; n < RingLineCount; ++n)
        v.ringLine({"ringLines", n}, d.ringLines[size_t(n)]);

    v.section(QStringLiteral("параметры печати"));
    v.byteIn4({"ringLineCursor"}, d.ringLineCursor);
    v.byteIn4({"currentRingLine"}, d.currentRingLine);
    v.byteIn4({"shapeKind"}, d.shapeKind);
    v.byteIn4({"activeLineEditor"}, d.activeLineEditor);
    v.colour({"inkColor"}, d.inkColor);
    v.i32({"centreCharHeightPercent"}, d.centreCharHeightPercent);
    v.i32({"centreCharWidthPercent"}, d.centreCharWidthPercent);
    v.i32({"reservedInt"}, d.reservedInt);
    v.i32({"initialFramePictureCount"}, d.initialFramePictureCount);
    v.colour({"frameColor"}, d.frameColor);
    v.i32({"polygonCorners"}, d.polygonCorners);
    v.i32({"thumbHalfWidthPx"}, d.thumbHalfWidthPx);
    v.i32({"thumbHalfHeightPx"}, d.thumbHalfHeightPx);
    v.i32({"thumbRadiusPx"}, d.thumbRadiusPx);
    v.i32({"sealSizeMm"}, d.sealSizeMm);
    v.i32({"currentPictureSlot"}, d.currentPictureSlot);
    v.i32({"thumbMouseX"}, d.thumbMouseX);
    v.i32({"thumbMouseY"}, d.thumbMouseY);

    v.flag({"finalRender"}, d.finalRender);
    v.flag({"fontControlsSyncing"}, d.fontControlsSyncing);
    v.flag({"autoDistribution"}, d.autoDistribution);
    v.flag({"minimalIndent"}, d.minimalIndent);
    v.flag({"layingBottomRun"}, d.layingBottomRun);
    v.flag({"reservedFlag"}, d.reservedFlag);
    v.flag({"polylineOpenEnd"}, d.polylineOpenEnd);
    v.flag({"polylineRubberBand"}, d.polylineRubberBand);
    v.flag({"outlineFixed"}, d.outlineFixed);
    v.flag({"splitBySides"}, d.splitBySides);
    v.flag({"blurMode"}, d.blurMode);

    v.f64({"placeXCm"}, d.placeXCm);
    v.f64({"placeYCm"}, d.placeYCm);
    v.f64({"sheetWidthCm"}, d.sheetWidthCm);
    v.f64({"sheetHeightCm"}, d.sheetHeightCm);
    v.f64({"centreCharSpacingMm"}, d.centreCharSpacingMm);
    v.f64({"centreLineSpacingMm"}, d.centreLineSpacingMm);
    v.f64({"centreOutlineMm"}, d.centreOutlineMm);
    v.f64({"outlineRadiusMm"}, d.outlineRadiusMm);
    v.f64({"centreMmPerPoint"}, d.centreMmPerPoint);
    v.f64({"ringMmPerPoint"}, d.ringMmPerPoint);
    v.f64({"contourLength"}, d.contourLength);
    v.f64({"ringCharSpacingMm"}, d.ringCharSpacingMm);
    v.f64({"initialFrameThicknessMm"}, d.initialFrameThicknessMm);
    v.f64({"stepperValue"}, d.stepperValue);
    v.f64({"frameLine1Mm"}, d.frameLine1Mm);
    v.f64({"frameLine2Mm"}, d.frameLine2Mm);
    v.f64({"frameGapMm"}, d.frameGapMm);
    v.f64({"radiusMm"}, d.radiusMm);
    v.f64({"semiAxisXMm"}, d.semiAxisXMm);
    v.f64({"semiAxisYMm"}, d.semiAxisYMm);

    for (int i = 0; i < int(d.pictureOffsetXMm.size()); ++i)
        v.f64({"pictureOffsetXMm", i}, d.pictureOffsetXMm[size_t(i)]);
    for (int i = 0; i < int(d.pictureOffsetYMm.size()); ++i)
        v.f64({"pictureOffsetYMm", i}, d.pictureOffsetYMm[size_t(i)]);
    for (int i = 0; i < int(d.pictureColor.size()); ++i)
        v.colour({"pictureColor", i}, d.pictureColor[size_t(i)]);
    for (int i = 0; i < int(d.pictureLoadColor.size()); ++i)
        v.colour({"pictureLoadColor", i}, d.pictureLoadColor[size_t(i)]);
    for (int i = 0; i < int(d.pictureWidthPercent.size()); ++i)
        v.i32({"pictureWidthPercent", i}, d.pictureWidthPercent[size_t(i)]);
    for (int i = 0; i < int(d.pictureHeightPercent.size()); ++i)
        v.i32({"pictureHeightPercent", i}, d.pictureHeightPercent[size_t(i)]);
    for (int i = 0; i < int(d.pictureEnabled.size()); ++i)
        v.raw8({"pictureEnabled", i}, d.pictureEnabled[size_t(i)]);
    for (int i = 0; i < int(d.pictureAutoSize.size()); ++i)
        v.raw8({"pictureAutoSize", i}, d.pictureAutoSize[size_t(i)]);

    // The picture-frame block, laid out as a StrokePictureParams.
    v.f64({"pictureFrameThicknessMm"}, d.pictureFrameThicknessMm);
    v.i32({"pictureFrameCount"}, d.pictureFrameCount);
    v.raw8({"pictureFrameEven"}, d.pictureFrameEven);
    v.raw8({"pictureFramePerSide"}, d.pictureFramePerSide);
    for (int i = 0; i < int(d.pictureFramePadding.size()); ++i)
        v.raw8({"pictureFramePadding", i}, d.pictureFramePadding[size_t(i)]);
}

} // namespace velunor
