// Crafted design files whose numbers are all within what the file can hold but ask for absurd
// work or memory: each loads and renders within bounds set by the picture, or is refused with a
// message when it could never be saved back.
#include "document/parameterfile.h"
#include "fixtures.h"
#include "geometry/contour.h"
#include "limitedchild.h"
#include "render/preview.h"
#include "render/strokes.h"
#include "renderfixture.h"
#include "text/rtfcodec.h"

#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;
using namespace velunor::test;

namespace {

// Tail offsets (see the layout tests).
constexpr qsizetype FrameOfPicturesMark = 0; // CheckBox1
constexpr qsizetype ShapeKindField = 3895 + 8;
constexpr qsizetype OutlineFixedFlag = 3967 + 8;
constexpr qsizetype SplitBySidesFlag = 3967 + 9;
constexpr qsizetype PictureWidthPercent = 4258;
constexpr qsizetype PictureHeightPercent = 4278;
constexpr qsizetype PictureAutoSize = 4303;
constexpr qsizetype PictureFramePerSide = 4308 + 13;

QByteArray withBlob(const QByteArray &file, int index, const QByteArray &blob)
{
    const FileSections s = splitFile(file);
    const qsizetype at = s.blobStart[index];
    return file.left(at) + le32(uint32_t(blob.size())) + blob + file.mid(at + 4 + s.blobs[index].size());
}

void putByte(QByteArray &file, qsizetype tailOffset, uint8_t v)
{
    file[splitFile(file).tailStart + tailOffset] = char(v);
}

void putTail32(QByteArray &file, qsizetype tailOffset, uint32_t v)
{
    putU32(file, splitFile(file).tailStart + tailOffset, v);
}

// A closed polyline of 996 sides between nodes ten kilometres out, each side almost a
// diameter: every side crosses the seal 5 mm from its centre and runs far beyond any picture
// on both sides. Entries 0 and count + 1 wrap round.
QByteArray farPolylineOutline()
{
    const int n = MaxOutlineNodeCount;
    auto node = [n](int i) {
        const double angle = (i % n) * (std::numbers::pi + 1e-6);
        return std::pair{1e7 * std::cos(angle), 1e7 * std::sin(angle)};
    };
    QByteArray out = le32(uint32_t(n));
    for (int entry = 0; entry <= n + 4; ++entry) {
        const int side = entry == 0 ? n : entry == n + 1 ? 1 : entry;
        const bool used = entry <= n + 1;
        const auto [x1, y1] = node(side - 1);
        const auto [x2, y2] = node(side);
        for (double v : {x1, y1, x2, y2})
            out += le64(used ? v : 0.0);
    }
    return out;
}

QByteArray farPolylineWithPictureFrame()
{
    const QByteArray newSeal = writeParameters(SealDocument());
    QByteArray file = farPolylineOutline() + newSeal.mid(4 + 5 * 32);
    putTail32(file, ShapeKindField, ShapeKind::Polyline);
    putByte(file, OutlineFixedFlag, 1);
    putByte(file, FrameOfPicturesMark, 1);
    putByte(file, PictureFramePerSide, 1); // 40 pictures on every side
    return file;
}

QByteArray rtfOf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\\f0\\fs30 " + body + "}";
}

} // namespace

TEST(HostileDesign, FarPolylineFrameVisitsOnlyCellsNearThePicture)
{
    SealDocument doc;
    QString error;
    ASSERT_TRUE(readParameters(farPolylineWithPictureFrame(), doc, &error)) << error.toStdString();
    ASSERT_EQ(doc.outlineNodeCount, MaxOutlineNodeCount);
    ASSERT_TRUE(doc.frameFromPictures());

    auto drawFrame = [](RenderFixture &f) {
        StrokeArgs frame;
        frame.picture = &f.doc.framePicture;
        frame.pictureCount = f.doc.pictureFrameCount;
        frame.fromPictures = true;
        frame.width1Mm = f.doc.pictureFrameThicknessMm;
        frame.record = f.doc.pictureFrameBlock();
        lineit(*f.ctx, frame);
    };
    {
        // First the same kind of outline with a hundred sides ten metres out: walked whole, its
        // band and the search for its room inside take seconds, not hours, so a lost bound
        // fails here at once.
        RenderFixture near(64);
        near.doc = doc;
        near.doc.outlineNodeCount = 100;
        for (int i = 1; i <= 100; ++i) {
            const double from = (i - 1) * (std::numbers::pi + 1e-3), to = i * (std::numbers::pi + 1e-3);
            near.doc.outlineNodes[size_t(i)] = {1e4 * std::cos(from), 1e4 * std::sin(from), 1e4 * std::cos(to),
                                                1e4 * std::sin(to)};
        }
        drawFrame(near);
        // Each side crosses the picture: at most a picture's worth of cells each, where the
        // whole band has millions.
        ASSERT_GT(near.ctx->visitedBandCells, 0);
        ASSERT_LT(near.ctx->visitedBandCells, 100 * 64 * 64);
        ASSERT_LE(near.ctx->inscribedSegmentChecks, MaxInscribedSegmentChecks + 4 * 101);
    }

    RenderFixture f(64);
    f.doc = doc;
    drawFrame(f);
    // Layers of a polyline stop at the room inside the outline, looked for near the picture only
    // and with bounded work: the last cell looked at splits into four.
    EXPECT_GE(f.ctx->ringOffsetLimitMm, 0);
    EXPECT_LT(f.ctx->ringOffsetLimitMm, 64);
    EXPECT_GT(f.ctx->inscribedSegmentChecks, 0);
    EXPECT_LE(f.ctx->inscribedSegmentChecks, MaxInscribedSegmentChecks + 4 * (MaxOutlineNodeCount + 1));
    // Each side is millions of steps long; only those near the 64 × 64 picture are visited,
    // fewer on each side than the picture is wide.
    EXPECT_GT(f.ctx->visitedBandCells, 0);
    EXPECT_LT(f.ctx->visitedBandCells, int64_t(MaxOutlineNodeCount) * 64);
    int ink = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ink += isInk(f.image, x, y) ? 1 : 0;
    EXPECT_GT(ink, 0);

    QImage picture(64, 64, QImage::Format_RGB32);
    doc.splitBySides = true;
    doc.topText.setPlainText(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ"));
    EXPECT_EQ(preview(doc, picture, true).result, PreviewResult::Drawn);
}

TEST(HostileDesign, CentrePictureBlownUpIsDrawnWithinAMemoryBudget)
{
    // A 240 × 240 picture at 4004 % is 9609 pixels square, two RGB32 copies of which would take
    // 740 MB; only the part inside the 600-pixel target is needed.
    if (!addressSpaceCapWorks())
        GTEST_SKIP() << "address-space caps do not work with the address sanitizer";
    SealDocument picture;
    picture.pictureBitmaps[0] = QImage(240, 240, QImage::Format_Mono);
    picture.pictureBitmaps[0].setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.pictureBitmaps[0].fill(1); // all ink
    QByteArray file = writeParameters(picture);
    putByte(file, PictureAutoSize, 0);
    putTail32(file, PictureWidthPercent, 4004);
    putTail32(file, PictureHeightPercent, 4004);
    SealDocument doc;
    // Loading refuses such a width (fieldranges.h); the drawing must still hold out against one
    // that reaches it some other way, as the file holds it.
    EXPECT_FALSE(readParameters(file, doc));
    ASSERT_TRUE(readParameters(file, doc, nullptr, nullptr, RangeCheck::Report));
    ASSERT_EQ(doc.pictureWidthPercent[0], 4004);

    const int status = runWithMemoryCap(300LL << 20, [&doc] {
        QImage target(600, 600, QImage::Format_RGB32);
        preview(doc, target, true);
        return target.pixel(300, 300) == qRgb(0, 0, 0) && target.pixel(5, 5) == qRgb(0, 0, 0);
    });
    EXPECT_EQ(status, 0);
}

TEST(HostileDesign, AlternatingFormatsReadInOnePass)
{
    // Inserted as one edit each, runs cost time in proportion to the line so far: 50 000 runs
    // took minutes. The text is built in one edit however many runs it has.
    constexpr int Runs = 1000;
    QByteArray body;
    for (int i = 0; i < Runs; ++i)
        body += i % 2 ? "\\b a" : "\\b0 a";
    RtfReadWork work;
    ASSERT_TRUE(readRtf(rtfOf(body + "\\par x\\par"), nullptr, &work));
    ASSERT_EQ(work.documentEdits, 1);

    const QByteArray file = withBlob(writeParameters(SealDocument()), 55, rtfOf(body + "\\par"));
    SealDocument doc;
    QString error;
    ASSERT_TRUE(readParameters(file, doc, &error)) << error.toStdString();
    const QList<RichChar> line = doc.topText.lineChars(0);
    ASSERT_EQ(line.size(), Runs);
    EXPECT_FALSE(line[0].bold);
    EXPECT_TRUE(line[Runs - 1].bold);
}

TEST(HostileDesign, TooManyLinesAreRefusedAndNeverWritten)
{
    QByteArray lines;
    for (int i = 0; i < MaxRichTextLines + 1; ++i)
        lines += "\\par ";
    const QByteArray good = writeParameters(SealDocument());
    SealDocument doc = distinctiveDocument();
    const SealDocument before = doc;
    QString error;
    EXPECT_FALSE(readParameters(withBlob(good, 57, rtfOf("x" + lines + "y")), doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("текст в центре"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(MaxRichTextLines))) << error.toStdString();
    EXPECT_TRUE(doc == before);

    // The last line break opens no line: exactly the limit still loads.
    EXPECT_TRUE(readParameters(withBlob(good, 57, rtfOf(lines.left(lines.size() - 5 * 2) + "y\\par")), doc, &error))
        << error.toStdString();
    EXPECT_EQ(doc.centreText.lineCount(), MaxRichTextLines);

    // A text typed longer than that is refused when saving, so no file the program writes is
    // one it cannot open.
    doc.centreText.setPlainText(QString(MaxRichTextLines, QLatin1Char('\n')));
    EXPECT_TRUE(writeParameters(doc, &error).isEmpty());
    EXPECT_TRUE(error.contains(QString::number(MaxRichTextLines + 1))) << error.toStdString();
}

TEST(HostileDesign, PictureThatCouldNotBeSavedBackIsRefused)
{
    // 70 bytes of run-length BMP that unpack to 5700 × 5700 pixels, 32 MB at 8 bits per pixel:
    // more than a file may hold for one picture.
    QByteArray bmp = "BM";
    bmp += le32(0) + le32(0) + le32(14 + 40 + 8);
    bmp += le32(40) + le32(5700) + le32(5700);
    bmp += QByteArray("\x01\x00\x08\x00", 4);     // one plane, 8 bits
    bmp += le32(1) + le32(4) + le32(0) + le32(0); // BI_RLE8, data size, resolution
    bmp += le32(2) + le32(0);                     // two colours
    bmp += QByteArray("\xff\xff\xff\x00\x00\x00\x00\x00", 8);
    bmp += QByteArray("\x02\x01\x00\x01", 4); // two pixels of colour 1, end of picture
    putU32(bmp, 2, uint32_t(bmp.size()));

    const QByteArray file = withBlob(writeParameters(SealDocument()), 0, bmp);
    SealDocument doc = distinctiveDocument();
    QString error;
    EXPECT_FALSE(readParameters(file, doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("рисунок 1 в центре"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("15000000"))) << error.toStdString();
    EXPECT_TRUE(doc == distinctiveDocument());
}

TEST(HostileDesign, HugeNumbersSaturateInsteadOfOverflowing)
{
    // Run under the undefined-behaviour sanitizer these once overflowed: a centre text size
    // of −1e300 mm per point (glyph offsets negated after saturating), and an underline of
    // 2147483647 copies of a 10 000-pixel-wide picture on an ellipse ten kilometres wide (the
    // picture column a 64-bit product).
    SealDocument design;
    design.centreText.setPlainText(QStringLiteral("ЦЕНТР"));
    design.topText.setPlainText(QStringLiteral("СТРОКА"));
    design.underlineBitmap(1) = QImage(10000, 1, QImage::Format_Mono);
    design.underlineBitmap(1).fill(0);
    QByteArray file = writeParameters(design);
    const qsizetype doubles = 3978, line1 = 295;
    putTail32(file, ShapeKindField, ShapeKind::Ellipse);
    putByte(file, OutlineFixedFlag, 1);
    const qsizetype tail = splitFile(file).tailStart;
    file.replace(tail + doubles + 8 * 8, 8, le64(-1e300)); // centreMmPerPoint
    file.replace(tail + doubles + 8 * 18, 8, le64(1e7));   // semiAxisXMm
    file.replace(tail + doubles + 8 * 19, 8, le64(15));    // semiAxisYMm
    file.replace(tail + line1 + 8, 8, le64(2));            // underline 2 mm thick
    putU32(file, tail + line1 + 16, 0x7FFFFFFF);           // of 2147483647 pictures
    file[tail + line1 + 56] = 1;                           // made of pictures
    SealDocument doc;
    QString error;
    EXPECT_FALSE(readParameters(file, doc)); // refused on load, drawn here as stored
    ASSERT_TRUE(readParameters(file, doc, &error, nullptr, RangeCheck::Report)) << error.toStdString();
    ASSERT_EQ(doc.centreMmPerPoint, -1e300);
    ASSERT_EQ(doc.ringLine(1).underlinePictureCount, INT32_MAX);
    QImage picture(140, 140, QImage::Format_RGB32);
    EXPECT_EQ(preview(doc, picture, true).result, PreviewResult::Drawn);
}
