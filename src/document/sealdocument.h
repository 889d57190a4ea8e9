#pragma once
// The one seal design being edited: typed fields, the state held by the main window's controls,
// the rich texts of the three editors and the pictures. A plain value: the window binds to it,
// the renderer reads it, the design file stores it. A default-constructed document is a new seal.
//
// Units: lengths in millimetres, sheet sizes in centimetres, colours as 0x00BBGGRR.
// Ring lines and centre-picture slots are numbered from 1 as the user sees them; use the
// ringLine(n), underlineBitmap(n) and slot accessors rather than indexing the arrays by hand.

#include "document/controlstate.h"
#include "document/records.h"
#include "text/richtext.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace velunor {

constexpr int RingLineCount = 50;
constexpr int PictureSlotCount = 5;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
inline constexpr const char *ProgramVersion = "0.85";

struct SealDocument {
    SealDocument();

    // --- Outline ---
    uint8_t shapeKind = ShapeKind::Circle;
    int32_t sealSizeMm = 40;
    double radiusMm = 19.0;
    double semiAxisXMm = 0.0;
    double semiAxisYMm = 0.0;
    int32_t polygonCorners = 3;
    int32_t outlineNodeCount = 0;
    OutlineTable outlineNodes{};
    double outlineRadiusMm = 0.0;
    bool outlineFixed = true;
    bool polylineRubberBand = false;
    bool polylineOpenEnd = false;
    int32_t thumbRadiusPx = 71;
    int32_t thumbHalfWidthPx = 0;
    int32_t thumbHalfHeightPx = 0;
    int32_t thumbMouseX = 0;
    int32_t thumbMouseY = 0;

    // --- Frame ---
    double frameLine1Mm = 0.4;
    double frameLine2Mm = 0.2;
    double frameGapMm = 0.4;
    uint32_t frameColor = Black;
    double pictureFrameThicknessMm = 1.5;
    int32_t pictureFrameCount = 40;
    uint8_t pictureFrameEven = 1;
    uint8_t pictureFramePerSide = 0;
    std::array<uint8_t, 2> pictureFramePadding{};
    double initialFrameThicknessMm = 1.5;
    int32_t initialFramePictureCount = 40;

    StrokePictureParams pictureFrameBlock() const;
    void setPictureFrameBlock(const StrokePictureParams &block);

    // --- Ring lines ---
    std::array<RingLineParams, RingLineCount> ringLines{};
    std::array<QImage, RingLineCount> underlineBitmaps;

    RingLineParams &ringLine(int n) { return ringLines.at(size_t(n - 1)); }
    const RingLineParams &ringLine(int n) const { return ringLines.at(size_t(n - 1)); }
    QImage &underlineBitmap(int n) { return underlineBitmaps.at(size_t(n - 1)); }
    const QImage &underlineBitmap(int n) const { return underlineBitmaps.at(size_t(n - 1)); }

    // --- Ring text ---
    double ringMmPerPoint = 0.2;
    double ringCharSpacingMm = 0.2;
    bool autoDistribution = true;
    bool minimalIndent = false;
    bool splitBySides = false;
    uint8_t activeLineEditor = 1;
    uint8_t currentRingLine = 1;

    // --- Centre text ---
    double centreMmPerPoint = 0.5;
    int32_t centreCharWidthPercent = 100;
    int32_t centreCharHeightPercent = 100;
    double centreCharSpacingMm = 0.1;
    double centreLineSpacingMm = 0.1;
    double centreOutlineMm = 0.3;

    // --- Centre pictures (index = slot − 1) ---
    std::array<double, PictureSlotCount> pictureOffsetXMm{};
    std::array<double, PictureSlotCount> pictureOffsetYMm{};
    std::array<uint32_t, PictureSlotCount> pictureColor{};
    std::array<uint32_t, PictureSlotCount> pictureLoadColor{};
    std::array<int32_t, PictureSlotCount> pictureWidthPercent{90, 90, 90, 90, 90};
    std::array<int32_t, PictureSlotCount> pictureHeightPercent{90, 90, 90, 90, 90};
    std::array<uint8_t, PictureSlotCount> pictureEnabled{1, 0, 0, 0, 0};
    std::array<uint8_t, PictureSlotCount> pictureAutoSize{1, 1, 1, 1, 1};
    std::array<QImage, PictureSlotCount> pictureBitmaps;
    int32_t currentPictureSlot = 1;

    // --- Sheet and printing ---
    double sheetWidthCm = 21.0;
    double sheetHeightCm = 29.7;
    double placeXCm = 10.5;
    double placeYCm = 10.0;

    // --- Ink and raster workspace ---
    uint32_t inkColor = Black;
    bool blurMode = true;

    // --- Working values that travel with the design file ---
    uint8_t ringLineCursor = 0;
    bool layingBottomRun = false;
    double contourLength = 0.0;
    bool finalRender = false;
    double stepperValue = 0.0;
    bool fontControlsSyncing = false;
    int32_t reservedInt = 0;
    uint8_t reservedFlag = 0;

    // --- Rich text of the editors ---
    RichText topText;    // Editor1
    RichText bottomText; // Editor2
    RichText centreText; // editorc

    // --- Pictures held by image controls, not stored in the design file ---
    QImage framePicture; // Imageramka: picture of a frame made of pictures
    QImage subPicture;   // Image6: laid over the finished seal
    double subPictureOffsetXMm = 0.0;
    double subPictureOffsetYMm = 0.0;

    // --- Control state (texts, marks, positions, panel colours) ---
    ControlState controls;

    // Shorthands for control state the renderer reads.
    bool frameFromPictures() const { return controls.checkBox[1]; }
    bool subPictureEnabled() const { return controls.checkBox[18]; }
    int subPictureWidthPercent() const { return controls.trackBar[5]; }
    int subPictureHeightPercent() const { return controls.trackBar[6]; }
    int brightnessThreshold() const { return 255 - controls.trackBar[1]; }

    // Same fields, same control state, same pixels and same rich text.
    bool operator==(const SealDocument &) const = default;
};

// Writes the fields into the control state the window shows (texts of the number fields, marks,
// stepper positions, the outline kind's button), as a new seal has them. For designs built in
// code; the ring-line fields shown are those of ring line 1.
void showFieldsInControls(SealDocument &doc);

} // namespace velunor
