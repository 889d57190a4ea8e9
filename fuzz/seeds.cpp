// Writes the seed corpora of the fuzz targets, all made by the program's own writers:
//   fuzz_seeds DIR  →  DIR/bmp, DIR/rtf, DIR/design, DIR/render, DIR/check and DIR/vector (with
//   the committed sample designs of tests/data/designs).
#include "document/parameterfile.h"
#include "fuzzsupport.h"
#include "geometry/contour.h"
#include "output/bmpwriter.h"
#include "text/rtfcodec.h"

#include <QDir>
#include <QFile>
#include <cstdio>

using namespace velunor;

namespace {

bool put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QList<QImage> pictures()
{
    QImage mask(37, 11, QImage::Format_Mono);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.fill(0);
    for (int y = 0; y < 11; ++y)
        mask.setPixel((y * 3) % 37, y, 1);
    QImage colour(9, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            colour.setPixel(x, y, qRgb(x * 28, y * 50, 128));
    QImage indexed(5, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(9, 9, 9)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    return {mask, colour, colour.convertToFormat(QImage::Format_RGB555), indexed};
}

QList<RichText> texts()
{
    RichText plain;
    plain.setPlainText(QStringLiteral("ОБЩЕСТВО * РОМАШКА\nг. Москва"));
    RichText styled;
    CharStyle bold;
    bold.fontName = QStringLiteral("Times New Roman");
    bold.charset = 204;
    bold.bold = true;
    bold.pointSize = 16.5;
    CharStyle red;
    red.italic = true;
    red.underline = true;
    red.color = 0x0000FF;
    red.autoColor = false;
    CharStyle symbol;
    symbol.fontName = QStringLiteral("Symbol");
    symbol.charset = 2;
    styled.append(QStringLiteral("ПЕЧАТЬ "), bold);
    styled.append(QStringLiteral("«для документов»\n"), red);
    styled.append(QStringLiteral("\u00b7*"), symbol);
    return {RichText(), plain, styled};
}

QList<SealDocument> designs()
{
    QList<SealDocument> list{SealDocument()};

    SealDocument rectangle;
    rectangle.shapeKind = ShapeKind::Rectangle;
    rectangle.semiAxisXMm = 19;
    rectangle.semiAxisYMm = 12;
    buildRectangle(rectangle.outlineNodes, rectangle.outlineNodeCount, 19, 12);
    rectangle.controls.checkBox[1] = true;
    rectangle.topText = texts()[2];
    rectangle.centreText = texts()[1];
    list.append(rectangle);

    SealDocument polyline = rectangle;
    polyline.shapeKind = ShapeKind::Polyline;
    polyline.splitBySides = true;
    polyline.pictureFramePerSide = 1;
    list.append(polyline);

    SealDocument ellipse;
    ellipse.shapeKind = ShapeKind::Ellipse;
    ellipse.semiAxisXMm = 19;
    ellipse.semiAxisYMm = 14;
    ellipse.ringLine(1).underlineFromPictures = 1;
    ellipse.ringLine(1).underlineThicknessMm = 1.0;
    ellipse.ringLine(1).inverted = 1;
    ellipse.topText = texts()[1];
    ellipse.bottomText = texts()[1];
    ellipse.pictureBitmaps[1] = pictures()[1];
    ellipse.pictureEnabled = {1, 1, 0, 0, 0};
    ellipse.pictureAutoSize = {1, 0, 1, 1, 1};
    ellipse.pictureOffsetXMm[1] = 5;
    list.append(ellipse);
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    fuzz::startApplication();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    int n = 0;
    for (const QImage &image : pictures())
        ok = put(dir + QStringLiteral("/bmp"), QStringLiteral("seed%1.bmp").arg(++n), writeBmp(image)) && ok;
    n = 0;
    for (const RichText &text : texts())
        ok = put(dir + QStringLiteral("/rtf"), QStringLiteral("seed%1.rtf").arg(++n), writeRtf(text)) && ok;
    n = 0;
    for (const SealDocument &doc : designs()) {
        const QByteArray bytes = writeParameters(doc);
        ++n;
        ok = put(dir + QStringLiteral("/design"), QStringLiteral("seed%1.v80").arg(n), bytes) && ok;
        ok = put(dir + QStringLiteral("/render"), QStringLiteral("seed%1.v80").arg(n), bytes) && ok;
        ok = put(dir + QStringLiteral("/check"), QStringLiteral("seed%1.v80").arg(n), bytes) && ok;
        ok = put(dir + QStringLiteral("/vector"), QStringLiteral("seed%1.v80").arg(n), bytes) && ok;
    }
    // The committed sample designs too: real files as the program writes them.
    const QDir samples(QStringLiteral(VELUNOR_SAMPLE_DESIGNS_DIR));
    for (const QString &name : samples.entryList({QStringLiteral("*.v80")}, QDir::Files, QDir::Name)) {
        QFile f(samples.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = f.readAll();
        ok = put(dir + QStringLiteral("/design"), name, bytes) && ok;
        ok = put(dir + QStringLiteral("/render"), name, bytes) && ok;
    }
    return ok ? 0 : 1;
}
