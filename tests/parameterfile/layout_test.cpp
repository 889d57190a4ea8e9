// Byte positions of the design file, checked against the documented layout by setting one
// distinctive value at a time and looking at the bytes where it must land.
#include "document/parameterfile.h"
#include "fixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

// A new seal has outline count 0, yet five entries of 32 bytes are stored. After them come 55
// length-prefixed BMPs, then three RTF blobs, then 44 texts and a tail of fixed length.
TEST(ParameterLayout, NewSealHasFiveOutlineEntriesAndAllSectionsInOrder)
{
    const SealDocument doc;
    const QByteArray file = writeParameters(doc);
    const FileSections s = splitFile(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(u32At(file, 0), 0u);
    // 160 = (0 + 5) × 32: the table always holds the count plus five entries.
    EXPECT_EQ(s.outlineBytes, 160);
    // 164 = the 4 count bytes + the 160 table bytes. blobStart points at each blob's four-byte
    // length prefix, not at its "BM".
    EXPECT_EQ(s.blobStart.first(), 164);
    for (int i = 0; i < 55; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s.blobs[i].startsWith("BM"));
        // The BMP header's file-size field at offset 2 must equal the blob's own length; the
        // picture-splicing code in the other tests also relies on this.
        EXPECT_EQ(u32At(s.blobs[i], 2), uint32_t(s.blobs[i].size())); // bfSize
    }
    for (int i = 55; i < 58; ++i)
        EXPECT_TRUE(s.blobs[i].startsWith("{\\rtf")) << i;
    // 44 = 5 combo and font texts + 21 labeled edits + 18 edits, in the order the next test fixes.
    EXPECT_EQ(s.texts.size(), 44);
    EXPECT_EQ(s.texts[0], QByteArray("\xD1\xED\xE8\xE7\xF3")); // "Снизу" in cp1251
    EXPECT_EQ(s.texts[1], QByteArray("Arial"));
    EXPECT_EQ(s.texts[3], QByteArray("15"));
    EXPECT_EQ(file.size() - s.tailStart, ParameterTailBytes);
}

// With count 3, eight entries (3 + 5) of 32 bytes are written, 256 bytes in all. Entries 8 to 10
// are set but must not be stored.
TEST(ParameterLayout, OutlineStoresCountPlusFiveEntries)
{
    SealDocument doc;
    doc.outlineNodeCount = 3;
    for (int i = 0; i <= 10; ++i)
        doc.outlineNodes[size_t(i)] = {100.0 + i, 200.0 + i, 300.0 + i, 400.0 + i};
    const QByteArray file = writeParameters(doc);
    const FileSections s = splitFile(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.outlineBytes, 256);
    EXPECT_EQ(u32At(file, 0), 3u);
    for (int i = 0; i <= 7; ++i) {
        // Each entry is four doubles: the first at +0 and the fourth at +24 within its 32 bytes.
        EXPECT_EQ(f64At(file, 4 + 32 * i), 100.0 + i);
        EXPECT_EQ(f64At(file, 4 + 32 * i + 24), 400.0 + i);
    }
    // After the count (4) and the table (256) comes the first blob's four-byte length, so "BM" is
    // at 264.
    EXPECT_TRUE(file.mid(4 + 256 + 4, 2) == "BM");

    doc.outlineNodeCount = 996; // the largest count whose entries fit the table
    // 996 + 5 = 1001 entries, 1001 × 32 = 32032 bytes.
    EXPECT_EQ(splitFile(writeParameters(doc)).outlineBytes, 1001 * 32);
}

TEST(ParameterLayout, ControlTextsInTheirOrder)
{
    SealDocument doc;
    ControlState &c = doc.controls;
    c.comboBox1 = QStringLiteral("c1");
    c.fontnamec = QStringLiteral("fc");
    c.fontName = QStringLiteral("fn");
    c.fontsizec = QStringLiteral("sc");
    c.fontSize = QStringLiteral("fs");
    for (int n = 1; n <= 21; ++n)
        c.labeledEdit(n) = QStringLiteral("L%1").arg(n);
    for (int n = 1; n <= 20; ++n)
        c.edit(n) = QStringLiteral("E%1").arg(n);
    const FileSections s = splitFile(writeParameters(doc));
    ASSERT_TRUE(s.ok);
    QList<QByteArray> expected{"c1", "fc", "fn", "sc", "fs"};
    for (int n = 1; n <= 21; ++n)
        expected.append("L" + QByteArray::number(n));
    for (int n = 1; n <= 18; ++n) // Edit19 and Edit20 are not stored
        expected.append("E" + QByteArray::number(n));
    EXPECT_EQ(s.texts, expected);
}

// Each case sets one value on a default document and looks only at its bytes in the tail. The
// comparison is done in hex, so a failure shows the actual bytes.
TEST(ParameterLayout, TailFieldsLandAtTheirOffsets)
{
    struct Case {
        const char *name;
        std::function<void(SealDocument &)> set;
        int offset;
        QByteArray bytes;
    };
    const double d = 1234.5678;
    const QByteArray dBytes = le64(d);
    // Fourteen checkbox bytes (0–13) come first. Next come two button bytes, 35 speed-button bytes
    // (16–50), two four-byte spin edits, and seven 8-byte panels from 59 (panel 7's caption: 59 +
    // 48 + 4 = 111). Four track bars follow from 115, then up-downs from 131, with UpDown9 written
    // twice at 159 and 163. The ring lines start at 295 with a 72-byte stride, then the four-byte
    // fields from 3895, doubles from 3978, and the per-slot picture arrays of five entries each.
    // For example, pictureOffsetYMm starts at 4138 + 40 = 4178, so slot 5 is at 4210.
    const Case cases[] = {
        {"CheckBox1", [](SealDocument &s) { s.controls.checkBox[1] = true; }, 0, "\x01"},
        {"CheckBox14", [](SealDocument &s) { s.controls.checkBox[14] = true; }, 13, "\x01"},
        {"BoldButton", [](SealDocument &s) { s.controls.boldButton = true; }, 14, "\x01"},
        {"ItalicButton", [](SealDocument &s) { s.controls.italicButton = true; }, 15, "\x01"},
        {"SpeedButton1", [](SealDocument &s) { s.controls.speedButtonDown[1] = true; }, 16, "\x01"},
        {"SpeedButton35", [](SealDocument &s) { s.controls.speedButtonDown[35] = true; }, 50, "\x01"},
        {"SpinEdit1", [](SealDocument &s) { s.controls.spinEdit1 = 0x01020304; }, 51, le32(0x01020304)},
        {"spinedit2", [](SealDocument &s) { s.controls.spinedit2 = 0x05060708; }, 55, le32(0x05060708)},
        {"Panel1 colour", [](SealDocument &s) { s.controls.panel[1].colour = 0x0A0B0C0D; }, 59, le32(0x0A0B0C0D)},
        {"Panel1 caption", [](SealDocument &s) { s.controls.panel[1].captionColour = 0x0E0F1011; }, 63,
         le32(0x0E0F1011)},
        {"Panel7 caption", [](SealDocument &s) { s.controls.panel[7].captionColour = 0x12131415; }, 111,
         le32(0x12131415)},
        {"TrackBar1", [](SealDocument &s) { s.controls.trackBar[1] = 200; }, 115, le32(200)},
        {"TrackBar4", [](SealDocument &s) { s.controls.trackBar[4] = 201; }, 127, le32(201)},
        {"UpDown2", [](SealDocument &s) { s.controls.upDown[2] = 1111; }, 131, le32(1111)},
        {"UpDown9 first", [](SealDocument &s) { s.controls.upDown[9] = 999; }, 159, le32(999)},
        {"UpDown9 second", [](SealDocument &s) { s.controls.upDown[9] = 999; }, 163, le32(999)},
        {"UpDown10", [](SealDocument &s) { s.controls.upDown[10] = 1010; }, 167, le32(1010)},
        {"UpDown41 sign-extended", [](SealDocument &s) { s.controls.upDown[41] = -2; }, 291, le32(0xFFFFFFFE)},
        {"ring line 1 star", [](SealDocument &s) { s.ringLine(1).starKind = 9; }, 295, "\x09"},
        {"ring line 1 underline count", [](SealDocument &s) { s.ringLine(1).underlinePictureCount = 77; }, 295 + 16,
         le32(77)},
        {"ring line 50 colour", [](SealDocument &s) { s.ringLine(50).underlineColor = 0x00ABCDEF; }, 295 + 49 * 72 + 64,
         le32(0x00ABCDEF)},
        {"ring line 50 last padding", [](SealDocument &s) { s.ringLine(50).padding68[3] = 0x5A; }, 295 + 49 * 72 + 71,
         "\x5A"},
        {"ringLineCursor widened", [](SealDocument &s) { s.ringLineCursor = 0xFE; }, 3895, le32(0xFE)},
        {"currentRingLine", [](SealDocument &s) { s.currentRingLine = 50; }, 3899, le32(50)},
        {"shapeKind", [](SealDocument &s) { s.shapeKind = ShapeKind::Rectangle; }, 3903, le32(5)},
        {"activeLineEditor", [](SealDocument &s) { s.activeLineEditor = 2; }, 3907, le32(2)},
        {"inkColor", [](SealDocument &s) { s.inkColor = 0x00112233; }, 3911, le32(0x00112233)},
        {"centreCharHeightPercent", [](SealDocument &s) { s.centreCharHeightPercent = 321; }, 3915, le32(321)},
        {"centreCharWidthPercent", [](SealDocument &s) { s.centreCharWidthPercent = 322; }, 3919, le32(322)},
        {"reservedInt", [](SealDocument &s) { s.reservedInt = -5; }, 3923, le32(0xFFFFFFFB)},
        {"initialFramePictureCount", [](SealDocument &s) { s.initialFramePictureCount = 55; }, 3927, le32(55)},
        {"frameColor", [](SealDocument &s) { s.frameColor = 0x00445566; }, 3931, le32(0x00445566)},
        {"polygonCorners", [](SealDocument &s) { s.polygonCorners = 12; }, 3935, le32(12)},
        {"thumbRadiusPx", [](SealDocument &s) { s.thumbRadiusPx = 33; }, 3947, le32(33)},
        {"sealSizeMm", [](SealDocument &s) { s.sealSizeMm = 199; }, 3951, le32(199)},
        {"currentPictureSlot", [](SealDocument &s) { s.currentPictureSlot = 5; }, 3955, le32(5)},
        {"thumbMouseY", [](SealDocument &s) { s.thumbMouseY = 149; }, 3963, le32(149)},
        {"finalRender", [](SealDocument &s) { s.finalRender = true; }, 3967, "\x01"},
        {"reservedFlag", [](SealDocument &s) { s.reservedFlag = 1; }, 3972, "\x01"},
        {"outlineFixed cleared", [](SealDocument &s) { s.outlineFixed = false; }, 3975, QByteArray(1, '\0')},
        {"blurMode cleared", [](SealDocument &s) { s.blurMode = false; }, 3977, QByteArray(1, '\0')},
        {"placeXCm", [d](SealDocument &s) { s.placeXCm = d; }, 3978, dBytes},
        {"outlineRadiusMm", [d](SealDocument &s) { s.outlineRadiusMm = d; }, 3978 + 7 * 8, dBytes},
        {"stepperValue", [d](SealDocument &s) { s.stepperValue = d; }, 3978 + 13 * 8, dBytes},
        {"semiAxisYMm", [d](SealDocument &s) { s.semiAxisYMm = d; }, 3978 + 19 * 8, dBytes},
        {"pictureOffsetXMm slot 1", [d](SealDocument &s) { s.pictureOffsetXMm[0] = d; }, 4138, dBytes},
        {"pictureOffsetYMm slot 5", [d](SealDocument &s) { s.pictureOffsetYMm[4] = d; }, 4210, dBytes},
        {"pictureColor slot 2", [](SealDocument &s) { s.pictureColor[1] = 0x00777777; }, 4222, le32(0x00777777)},
        {"pictureLoadColor slot 1", [](SealDocument &s) { s.pictureLoadColor[0] = 0x00888888; }, 4238,
         le32(0x00888888)},
        {"pictureWidthPercent slot 5", [](SealDocument &s) { s.pictureWidthPercent[4] = 9; }, 4274, le32(9)},
        {"pictureHeightPercent slot 1", [](SealDocument &s) { s.pictureHeightPercent[0] = 8; }, 4278, le32(8)},
        {"pictureEnabled slot 5", [](SealDocument &s) { s.pictureEnabled[4] = 2; }, 4302, "\x02"},
        {"pictureAutoSize slot 1", [](SealDocument &s) { s.pictureAutoSize[0] = 0; }, 4303, QByteArray(1, '\0')},
        {"picture frame thickness", [d](SealDocument &s) { s.pictureFrameThicknessMm = d; }, 4308, dBytes},
        {"picture frame count", [](SealDocument &s) { s.pictureFrameCount = 1000; }, 4316, le32(1000)},
        {"picture frame even byte 2", [](SealDocument &s) { s.pictureFrameEven = 2; }, 4320, "\x02"},
        {"picture frame padding", [](SealDocument &s) { s.pictureFramePadding = {0x11, 0x22}; }, 4322, "\x11\x22"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SealDocument doc;
        c.set(doc);
        const QByteArray file = writeParameters(doc);
        const FileSections s = splitFile(file);
        ASSERT_TRUE(s.ok);
        const QByteArray tail = file.mid(s.tailStart);
        EXPECT_EQ(tail.mid(c.offset, c.bytes.size()).toHex(), c.bytes.toHex());
    }
}

// Reading a hand-patched file: what a flag byte other than 0 and 1 means, and the widened
// fields read back from their low byte.
TEST(ParameterLayout, ReadingInterpretsPatchedTailBytes)
{
    // The clean file is patched by hand at tail offsets and read. The loaded values are checked,
    // and the document is then written again to see which bytes come back unchanged.
    const QByteArray clean = writeParameters(SealDocument());
    const FileSections s = splitFile(clean);
    ASSERT_TRUE(s.ok);
    QByteArray file = clean;
    const qsizetype t = s.tailStart;
    file[t + 0] = 2;                    // CheckBox1: only 1 checks it
    file[t + 14] = 2;                   // BoldButton
    putU32(file, t + 159, 5);           // UpDown9, first copy
    putU32(file, t + 163, 7);           // UpDown9, second copy wins
    // Only the low 16 bits are used; the upper word 0x0001 is dropped.
    putU32(file, t + 131, 0x0001FFFF);  // UpDown2: the 16-bit position is -1
    file[t + 295 + 20] = 2;             // ring line 1 underlineEven: kept raw
    file[t + 295 + 72 + 57] = 2;        // ring line 2 inverted: kept raw
    // Only the low byte 0x03 is used, giving RegularPolygon + 1, a kind in range, so it is kept
    // without a reset.
    putU32(file, t + 3903, 0xAB00CD03); // shapeKind from the low byte
    file[t + 3969] = 2;                 // autoDistribution: 2 reads as false
    file[t + 3972] = 2;                 // reservedFlag
    file[t + 3977] = 1;                 // blurMode
    file[t + 4320] = 2;                 // picture frame even: kept raw
    file[t + 4298] = 2;                 // pictureEnabled slot 1: kept raw
    file[t + 4322] = char(0x99);        // picture frame padding

    SealDocument doc;
    QString error;
    ASSERT_TRUE(readParameters(file, doc, &error)) << error.toStdString();
    EXPECT_FALSE(doc.controls.checkBox[1]);
    EXPECT_FALSE(doc.controls.boldButton);
    EXPECT_EQ(doc.controls.upDown[9], 7);
    EXPECT_EQ(doc.controls.upDown[2], -1);
    EXPECT_EQ(doc.ringLine(1).underlineEven, 2);
    EXPECT_EQ(doc.ringLine(2).inverted, 2);
    EXPECT_EQ(doc.shapeKind, ShapeKind::RegularPolygon + 1);
    EXPECT_FALSE(doc.autoDistribution);
    EXPECT_EQ(doc.reservedFlag, 0);
    EXPECT_TRUE(doc.blurMode);
    EXPECT_EQ(doc.pictureFrameEven, 2);
    EXPECT_EQ(doc.pictureEnabled[0], 2);
    EXPECT_EQ(doc.pictureFramePadding[0], 0x99);

    // Raw bytes are written back as read; flags as 0 or 1.
    const QByteArray again = writeParameters(doc);
    // underlineEven and pictureFrameEven keep the raw 2. autoDistribution, read as false, goes
    // back as 0. shapeKind loses its upper bytes. Both UpDown9 copies take the winning value.
    EXPECT_EQ(again[t + 295 + 20], 2);
    EXPECT_EQ(again[t + 4320], 2);
    EXPECT_EQ(again[t + 3969], 0);
    EXPECT_EQ(u32At(again, t + 3903), 3u);
    EXPECT_EQ(u32At(again, t + 159), 7u);
}

// Pictures as other Windows programs save them: no palette count (meaning "all"), no image
// size, a resolution, rows top-down or 32 bits per pixel.
TEST(ParameterLayout, PicturesFromOtherWritersLoad)
{
    // The headers are built as other writers produce them: bfSize and the reserved fields are 0,
    // the info header is 40 bytes and 2 pixels wide, and a negative height means top-down rows.
    const auto bmp = [](int bits, int height, const QByteArray &palette, const QByteArray &pixels) -> QByteArray {
        const uint32_t offset = 54 + uint32_t(palette.size());
        QByteArray b("BM");
        b += le32(0) + le32(0) + le32(offset);
        b += le32(40) + le32(2) + le32(uint32_t(height));
        // Planes is the two bytes 01 00, and the bit count follows as two bytes.
        b += QByteArray::fromHex("0100") + char(bits) + '\0';
        // Compression 0 and image size 0, a resolution on both axes, and a colour count of 0,
        // which means the whole palette.
        b += le32(0) + le32(0) + le32(3780) + le32(3780) + le32(0) + le32(0);
        return b + palette + pixels;
    };
    // 2 × 2 mask, bottom-up: top row ink at x = 1, bottom row ink at x = 0.
    const QByteArray mask = bmp(1, 2, QByteArray::fromHex("ffffff0000000000"),
                                QByteArray::fromHex("80000000"
                                                    "40000000"));
    // 2 × 2 top-down, 32 bits: red, green / blue, white.
    const QByteArray colour = bmp(32, -2, QByteArray(),
                                  QByteArray::fromHex("0000ff00"
                                                      "00ff0000"
                                                      "ff000000"
                                                      "ffffff00"));

    const QByteArray clean = writeParameters(SealDocument());
    const FileSections s = splitFile(clean);
    ASSERT_TRUE(s.ok);
    // The splice keeps everything before blob 0, replaces blobs 0 and 1 with the hand-built BMPs,
    // each behind its own four-byte length, and keeps the rest from blob 2 onward.
    QByteArray file = clean.left(s.blobStart[0]);
    file += le32(uint32_t(mask.size())) + mask + le32(uint32_t(colour.size())) + colour;
    file += clean.mid(s.blobStart[2]);

    SealDocument doc;
    QString error;
    ASSERT_TRUE(readParameters(file, doc, &error)) << error.toStdString();
    const QImage &m = doc.pictureBitmaps[0];
    EXPECT_EQ(m.format(), QImage::Format_Mono);
    // The colour table follows the file's palette order (white at index 0, black at index 1), so
    // pixel index 1 is ink.
    EXPECT_EQ(m.colorTable(), (QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}));
    EXPECT_EQ(m.pixelIndex(0, 0), 0);
    EXPECT_EQ(m.pixelIndex(1, 0), 1);
    // The stored first row (0x80) is the bottom row because the height is positive, so its ink at
    // x = 0 appears at y = 1.
    EXPECT_EQ(m.pixelIndex(0, 1), 1);
    EXPECT_EQ(m.pixelIndex(1, 1), 0);
    const QImage &c = doc.pictureBitmaps[1];
    // The stored pixels are blue, green, red, unused, so 0000ff00 reads as red. With the height
    // negative, the first row stored is the top row.
    EXPECT_EQ(c.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(c.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(c.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(c.pixel(1, 1), qRgb(255, 255, 255));
}
