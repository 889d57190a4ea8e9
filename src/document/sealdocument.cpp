/*
 * Builds a new seal document and mirrors its fields into the window's control state. The
 * constructor derives the semi-axes and thumbnail sizes from the radius and fills the picture
 * slots with default pictures. Only then does it call showFieldsInControls, which turns those
 * fields into texts, marks, panel colours and arrow positions. The picture-frame accessors pack
 * five frame fields into one StrokePictureParams and unpack them again.
 */
#include "document/sealdocument.h"

#include "document/defaultpictures.h"
#include "document/numbertext.h"
#include "geometry/units.h"

namespace velunor {

void showFieldsInControls(SealDocument &d)
{
    ControlState &c = d.controls;
    const RingLineParams &line1 = d.ringLine(1);

    c.comboBox1 = QStringLiteral("Снизу");
    c.fontnamec = QStringLiteral("Arial");
    c.fontName = QStringLiteral("Arial");
    c.fontsizec = QStringLiteral("15");
    c.fontSize = QStringLiteral("15");
    c.comboBox2 = QStringLiteral("Нет");

    c.labeledEdit(1) = formatNumber(line1.topIndentMm);
    c.labeledEdit(2) = formatNumber(line1.bottomIndentMm);
    c.labeledEdit(3) = formatInteger(line1.offsetPercent);
    c.labeledEdit(4) = formatInteger(line1.charWidthPercent);
    c.labeledEdit(5) = formatNumber(line1.underlineThicknessMm);
    c.labeledEdit(6) = formatInteger(line1.charHeightPercent);
    c.labeledEdit(7) = formatInteger(line1.underlinePictureCount);
    c.labeledEdit(8) = QStringLiteral("*"); // star kind 1 is '*' in "Symbol"
    c.labeledEdit(9) = formatInteger(d.centreCharWidthPercent);
    c.labeledEdit(10) = formatInteger(d.centreCharHeightPercent);
    c.labeledEdit(11) = formatInteger(d.pictureWidthPercent[0]);
    c.labeledEdit(12) = formatInteger(d.pictureHeightPercent[0]);
    c.labeledEdit(13) = formatNumber(d.centreOutlineMm);
    c.labeledEdit(14) = formatNumber(d.pictureOffsetYMm[0]);
    c.labeledEdit(15) = formatNumber(d.pictureOffsetXMm[0]);
    c.labeledEdit(16) = formatNumber(d.centreCharSpacingMm);
    c.labeledEdit(17) = formatNumber(d.centreLineSpacingMm);
    c.labeledEdit(18) = formatNumber(d.sheetWidthCm);
    c.labeledEdit(19) = formatNumber(d.sheetHeightCm);
    c.labeledEdit(20) = formatNumber(d.placeXCm);
    c.labeledEdit(21) = formatNumber(d.placeYCm);

    c.edit(1) = formatNumber(d.frameLine1Mm);
    c.edit(2) = formatNumber(d.frameLine2Mm);
    c.edit(3) = formatNumber(d.frameGapMm);
    c.edit(4) = formatNumber(d.initialFrameThicknessMm);
    c.edit(5) = formatInteger(d.initialFramePictureCount);
    // Circles and regular polygons have a single size, so both size fields show radiusMm (19 for a
    // new seal); other outlines show their two semi-axes.
    const bool byRadius = d.shapeKind == ShapeKind::Circle || d.shapeKind == ShapeKind::RegularPolygon;
    c.edit(6) = formatNumber(byRadius ? d.radiusMm : d.semiAxisXMm);
    c.edit(7) = formatNumber(byRadius ? d.radiusMm : d.semiAxisYMm);
    c.edit(8) = QStringLiteral("0");
    c.edit(9) = QStringLiteral("0");
    c.edit(10) = formatNumber(d.ringCharSpacingMm);
    c.edit(11) = formatNumber(d.ringMmPerPoint);
    // The millimetre size of the 15-point font the font field shows: 15 × 0.2 = 3 for a new
    // design, and below 15 × 0.5 = 7.5 for the centre.
    c.edit(12) = formatNumber(15 * d.ringMmPerPoint);
    c.edit(13) = QStringLiteral("1000");
    c.edit(14) = QStringLiteral("0");
    c.edit(15) = formatNumber(d.centreMmPerPoint);
    c.edit(16) = formatNumber(15 * d.centreMmPerPoint);
    c.edit(17) = QStringLiteral("1000");
    c.edit(18) = QStringLiteral("3");
    c.edit(19) = QStringLiteral("0");
    c.edit(20) = QStringLiteral("0");

    // Every mark is cleared first, so only the ones set below are on; marks 1 (frame from
    // pictures) and 18 (sub-picture) stay off.
    c.checkBox.fill(false);
    c.checkBox[2] = d.pictureFrameEven;    // "Равномерность" of the picture frame
    c.checkBox[3] = d.minimalIndent;       // "Минимальный отступ"
    c.checkBox[4] = d.autoDistribution;    // "Автораспределение"
    c.checkBox[10] = d.splitBySides;       // "Разбиение по сторонам"
    c.checkBox[9] = line1.underlineEven;   // "Равномерность" of the underline
    c.checkBox[12] = d.pictureEnabled[0];  // "Рисунок 1 в центре"
    c.checkBox[13] = d.pictureAutoSize[0]; // "Авторазмер"

    c.speedButtonDown.fill(false);
    // The outline kind's button: SpeedButton4 (polyline) .. SpeedButton8 (rectangle).
    if (d.shapeKind >= ShapeKind::Polyline && d.shapeKind <= ShapeKind::Rectangle)
        c.speedButtonDown[size_t(d.shapeKind) + 3] = true;
    c.speedButtonDown[28] = true; // "Размытие" correction tool

    c.spinEdit1 = d.sealSizeMm;
    c.spinedit2 = d.polygonCorners;

    // All seven panels get the system colours first; panels 3, 4 and 5 are then overwritten with
    // the frame, underline and first-picture colours on white, so the loop must come before them.
    for (int n = 1; n <= 7; ++n)
        c.panel[n] = {SystemButtonFaceColour, SystemWindowTextColour};
    c.panel[3] = {d.frameColor, White};
    c.panel[4] = {line1.underlineColor, White};
    c.panel[5] = {d.pictureColor[0], White};

    c.trackBar.fill(0);
    // Starting at 127 makes brightnessThreshold() give 255 − 127 = 128.
    c.trackBar[1] = 127; // "Яркость"
    c.trackBar[5] = 100; // sub-picture width %
    c.trackBar[6] = 100; // sub-picture height %

    c.upDown.fill(0);
    c.upDown[5] = d.pictureFrameCount;
    c.upDown[14] = 15;
    c.upDown[17] = line1.underlinePictureCount;
    c.upDown[18] = line1.charWidthPercent;
    c.upDown[19] = line1.charHeightPercent;
    c.upDown[20] = line1.starKind;
    c.upDown[21] = 51 - d.currentRingLine;
    c.upDown[22] = 1000;
    c.upDown[23] = 15;
    c.upDown[25] = d.centreCharWidthPercent;
    c.upDown[26] = d.centreCharHeightPercent;
    c.upDown[27] = d.pictureWidthPercent[0];
    c.upDown[28] = d.pictureHeightPercent[0];
    // The same reversal for picture slots: slot 1 at 6 − 1 = 5, slot 5 at 1.
    c.upDown[32] = 6 - d.currentPictureSlot;
    c.upDown[40] = 1000;
    c.upDown[41] = 3;
}

SealDocument::SealDocument()
{
    // Start-up writes the radius into both size fields, whose handlers copy it into the
    // semi-axes and the thumbnail sizes.
    semiAxisXMm = semiAxisYMm = radiusMm;
    // All three thumbnail sizes come from the radius scaled against the seal size; with the
    // defaults this is mmtop(150, 19, 40).
    thumbRadiusPx = thumbHalfWidthPx = thumbHalfHeightPx = mmtop(150, radiusMm, sealSizeMm);
    ringLine(1).topIndentMm = 0.2;

    // One band picture serves as the frame picture and all 50 underline bitmaps, and one emblem
    // fills all five slots; QImage shares the pixels until one copy is changed.
    const QImage band = defaultBandPicture();
    framePicture = band;
    underlineBitmaps.fill(band);

    const QImage emblem = defaultEmblem();
    pictureBitmaps.fill(emblem);

    // Runs last because it reads the semi-axes and other fields set above.
    showFieldsInControls(*this);
}

StrokePictureParams SealDocument::pictureFrameBlock() const
{
    return {pictureFrameThicknessMm, pictureFrameCount, pictureFrameEven, pictureFramePerSide, pictureFramePadding};
}

// The inverse of pictureFrameBlock, with the same five fields in the same order, so writing back a
// block read out leaves the document unchanged.
void SealDocument::setPictureFrameBlock(const StrokePictureParams &block)
{
    pictureFrameThicknessMm = block.thicknessMm;
    pictureFrameCount = block.pictureCount;
    pictureFrameEven = block.even;
    pictureFramePerSide = block.perSide;
    pictureFramePadding = block.padding;
}

} // namespace velunor
