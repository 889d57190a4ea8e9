#include "fixtures.h"

#include <QPainter>
#include <cstring>

namespace velunor::test {

namespace {

QImage maskWithPaletteBlackFirst()
{
    // Odd width, palette in the opposite order to the default masks.
    QImage img(37, 11, QImage::Format_Mono);
    img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    img.fill(1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = y; x < img.width(); x += 3)
            img.setPixel(x, y, 0);
    return img;
}

QImage colourPicture(QImage::Format format, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 37) & 0xF8, (y * 11) & 0xF8, ((x + y) * 5) & 0xF8));
    return img.convertToFormat(format);
}

} // namespace

SealDocument distinctiveDocument()
{
    const SealDocument fresh;
    SealDocument d;
    d.shapeKind = ShapeKind::Polyline;
    d.sealSizeMm = 45;
    d.radiusMm = 20.125;
    d.semiAxisXMm = 21.5;
    d.semiAxisYMm = 17.25;
    d.polygonCorners = 7;
    d.outlineNodeCount = 3;
    for (int i = 0; i <= 7; ++i)
        d.outlineNodes[size_t(i)] = {i + 0.5, -i - 0.25, i * 2.0, i * -3.5};
    d.outlineRadiusMm = 18.75;
    d.outlineFixed = false;
    d.polylineRubberBand = true;
    d.polylineOpenEnd = true;
    d.thumbRadiusPx = 60;
    d.thumbHalfWidthPx = 61;
    d.thumbHalfHeightPx = 62;
    d.thumbMouseX = 63;
    d.thumbMouseY = 64;

    d.frameLine1Mm = 0.55;
    d.frameLine2Mm = 0.35;
    d.frameGapMm = 0.65;
    d.frameColor = 0x00123456;
    d.pictureFrameThicknessMm = 2.25;
    d.pictureFrameCount = 33;
    d.pictureFrameEven = 2; // raw flag bytes keep their value
    d.pictureFramePerSide = 1;
    d.pictureFramePadding = {0xAB, 0xCD};
    d.initialFrameThicknessMm = 1.75;
    d.initialFramePictureCount = 41;

    for (int n = 1; n <= RingLineCount; ++n) {
        RingLineParams &r = d.ringLine(n);
        r.starKind = uint8_t(n % 17 + 1);
        r.padding1 = {uint8_t(n), 2, 3, 4, 5, 6, 7};
        r.underlineThicknessMm = n * 0.01;
        r.underlinePictureCount = 100 + n;
        r.underlineEven = 2;
        r.underlinePerSide = uint8_t(n % 2);
        r.padding22 = {0x22, uint8_t(n)};
        r.charWidthPercent = 90 + n;
        r.charHeightPercent = 80 + n;
        r.linePosition = n % 3;
        r.padding36 = {0x36, 0, 0, uint8_t(n)};
        r.topIndentMm = n * 0.1;
        r.bottomIndentMm = n * 0.2;
        r.underlineFromPictures = uint8_t(n % 2);
        r.inverted = 3;
        r.padding58 = {0x58, uint8_t(n)};
        r.offsetPercent = -n;
        r.underlineColor = 0x00010203u * uint32_t(n);
        r.padding68 = {0x68, 0, uint8_t(n), 0xFF};
    }
    for (int n = 1; n <= RingLineCount; ++n)
        d.underlineBitmap(n) = colourPicture(QImage::Format_RGB32, n + 1, 2);
    d.underlineBitmap(2) = maskWithPaletteBlackFirst();
    d.underlineBitmap(3) = colourPicture(QImage::Format_RGB555, 9, 5);
    d.underlineBitmap(50) = colourPicture(QImage::Format_RGB32, 7, 3);

    d.ringMmPerPoint = 0.25;
    d.ringCharSpacingMm = 0.3;
    d.autoDistribution = false;
    d.minimalIndent = true;
    d.splitBySides = true;
    d.activeLineEditor = 2;
    d.currentRingLine = 17;

    d.centreMmPerPoint = 0.45;
    d.centreCharWidthPercent = 110;
    d.centreCharHeightPercent = 120;
    d.centreCharSpacingMm = 0.15;
    d.centreLineSpacingMm = 0.16;
    d.centreOutlineMm = 0.33;

    for (int s = 0; s < PictureSlotCount; ++s) {
        d.pictureOffsetXMm[size_t(s)] = s + 0.5;
        d.pictureOffsetYMm[size_t(s)] = -s - 0.5;
        d.pictureColor[size_t(s)] = 0x00100000u + uint32_t(s);
        d.pictureLoadColor[size_t(s)] = 0x00200000u + uint32_t(s);
        d.pictureWidthPercent[size_t(s)] = 50 + s;
        d.pictureHeightPercent[size_t(s)] = 60 + s;
        d.pictureEnabled[size_t(s)] = uint8_t(s % 2 ? 1 : 2);
        d.pictureAutoSize[size_t(s)] = uint8_t(fresh.pictureAutoSize[size_t(s)] ? 0 : 1);
    }
    d.pictureBitmaps[0] = colourPicture(QImage::Format_RGB32, 3, 2);
    d.pictureBitmaps[1] = colourPicture(QImage::Format_RGB32, 31, 17);
    d.pictureBitmaps[2] = colourPicture(QImage::Format_RGB555, 13, 7);
    d.pictureBitmaps[3] = maskWithPaletteBlackFirst();
    QImage indexed(5, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(9, 9, 9)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    d.pictureBitmaps[4] = indexed;
    d.currentPictureSlot = 4;

    d.sheetWidthCm = 14.8;
    d.sheetHeightCm = 21.0;
    d.placeXCm = 3.5;
    d.placeYCm = 4.5;
    d.inkColor = 0x00FF0080;
    d.blurMode = false;

    d.ringLineCursor = 12;
    d.layingBottomRun = true;
    d.contourLength = 117.5;
    d.finalRender = true;
    d.stepperValue = -0.3;
    d.fontControlsSyncing = true;
    d.reservedInt = -123456;
    d.reservedFlag = 1;

    CharStyle bold;
    bold.fontName = QStringLiteral("Times New Roman");
    bold.charset = 204;
    bold.pointSize = 16.5;
    bold.bold = true;
    CharStyle red;
    red.italic = true;
    red.underline = true;
    red.color = 0x000000FF;
    red.autoColor = false;
    CharStyle symbol;
    symbol.fontName = QStringLiteral("Symbol");
    symbol.charset = 2;
    symbol.strikeOut = true;
    d.topText.clear();
    d.topText.append(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ\n"), bold);
    d.topText.append(QStringLiteral("ОТВЕТСТВЕННОСТЬЮ "), CharStyle());
    d.topText.append(QStringLiteral("«РОМАШКА»"), red);
    d.topText.append(QStringLiteral("\u00b7"), symbol);
    d.bottomText.setPlainText(QStringLiteral("г. Москва * ОГРН 1027700132195"));
    d.centreText.setPlainText(QStringLiteral("Для\nдокументов № 1"));

    ControlState &c = d.controls;
    c.comboBox1 = QStringLiteral("Посередине");
    c.fontnamec = QStringLiteral("Times New Roman");
    c.fontName = QStringLiteral("Liberation Serif");
    c.fontsizec = QStringLiteral("12");
    c.fontSize = QStringLiteral("18");
    for (int n = 1; n <= 21; ++n)
        c.labeledEdit(n) = QStringLiteral("метка %1,5").arg(n);
    for (int n = 1; n <= 18; ++n)
        c.edit(n) = QStringLiteral("%1.25").arg(n);
    for (int n = 1; n <= 14; ++n)
        c.checkBox[size_t(n)] = !fresh.controls.checkBox[size_t(n)];
    c.boldButton = true;
    c.italicButton = true;
    for (int n = 1; n <= 35; ++n)
        c.speedButtonDown[size_t(n)] = !fresh.controls.speedButtonDown[size_t(n)];
    c.spinEdit1 = 45;
    c.spinedit2 = 7;
    for (int n = 1; n <= 7; ++n)
        c.panel[size_t(n)] = {0x00010000u * uint32_t(n), 0x00000100u * uint32_t(n)};
    for (int n = 1; n <= 4; ++n)
        c.trackBar[size_t(n)] = 10 * n;
    for (int n = 2; n <= 41; ++n)
        c.upDown[size_t(n)] = n % 2 ? -n : 1000 + n;
    return d;
}

uint32_t u32At(const QByteArray &b, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(b.at(at + i));
    return v;
}

double f64At(const QByteArray &b, qsizetype at)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | uint8_t(b.at(at + i));
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void putU32(QByteArray &b, qsizetype at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

QByteArray le32(uint32_t v)
{
    QByteArray b(4, '\0');
    putU32(b, 0, v);
    return b;
}

QByteArray le64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char(bits >> (8 * i));
    return b;
}

FileSections splitFile(const QByteArray &file)
{
    FileSections s;
    if (file.size() < 4)
        return s;
    const int32_t count = int32_t(u32At(file, 0));
    s.outlineBytes = qsizetype(count + 5) * 32;
    qsizetype at = 4 + s.outlineBytes;
    for (int i = 0; i < 58; ++i) {
        if (at + 4 > file.size())
            return s;
        const qsizetype length = int32_t(u32At(file, at));
        if (length < 0 || at + 4 + length > file.size())
            return s;
        s.blobStart.append(at);
        s.blobs.append(file.mid(at + 4, length));
        at += 4 + length;
    }
    s.textsStart = at;
    for (int i = 0; i < 44; ++i) {
        if (at >= file.size())
            return s;
        const qsizetype n = uint8_t(file[at]);
        s.texts.append(file.mid(at + 1, n));
        at += 1 + n;
    }
    s.tailStart = at;
    s.ok = file.size() - at == 4324;
    return s;
}

} // namespace velunor::test
