#include "designs.h"

#include "document/defaultpictures.h"
#include "geometry/contour.h"
#include "render/preview.h"

namespace velunor::test {

namespace {

SealDocument cyrillicWithStars()
{
    SealDocument d;
    d.topText.setPlainText(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ *\n* РОМАШКА *"));
    d.bottomText.setPlainText(QStringLiteral("* МОСКВА *\nОГРН 1027700132195"));
    d.centreText.setPlainText(QStringLiteral("ДЛЯ\nДОКУМЕНТОВ"));
    d.ringLine(1).starKind = 3;
    d.ringLine(2).starKind = 6;
    d.ringLine(2).underlineThicknessMm = 0.3;
    d.centreMmPerPoint = 0.25;
    d.pictureEnabled = {0, 0, 0, 0, 0};
    return d;
}

SealDocument rectangleSplitBySides()
{
    SealDocument d;
    d.shapeKind = ShapeKind::Rectangle;
    d.semiAxisXMm = 19;
    d.semiAxisYMm = 11;
    buildRectangle(d.outlineNodes, d.outlineNodeCount, 19, 11);
    d.splitBySides = true;
    d.topText.setPlainText(QStringLiteral("ООО ВЕКТОР ПЛЮС СЕВЕР"));
    d.bottomText.setPlainText(QStringLiteral("ГОРОД ТВЕРЬ ИНН 6950000000"));
    d.centreText.setPlainText(QStringLiteral("ПЕЧАТЬ"));
    d.pictureEnabled = {0, 0, 0, 0, 0};
    return d;
}

SealDocument invertedRingWithUnderline()
{
    SealDocument d;
    d.topText.setPlainText(QStringLiteral("ИНДИВИДУАЛЬНЫЙ ПРЕДПРИНИМАТЕЛЬ\nИВАНОВ ИВАН ИВАНОВИЧ"));
    d.bottomText.setPlainText(QStringLiteral("г. Самара"));
    RingLineParams &inverted = d.ringLine(1);
    inverted.inverted = 1;
    inverted.topIndentMm = 0.3;
    inverted.bottomIndentMm = 0.3;
    inverted.underlineThicknessMm = 0.4;
    d.ringLine(2).underlineThicknessMm = 1.2;
    d.ringLine(2).underlineFromPictures = 1;
    d.ringLine(2).underlinePictureCount = 60;
    d.underlineBitmap(2) = defaultBandPicture();
    d.ringLine(2).underlineColor = 0x0000A0;
    return d;
}

SealDocument pictureFrameOnACircle()
{
    SealDocument d;
    d.controls.checkBox[1] = true; // frame of pictures, 1.5 mm
    d.framePicture = defaultBandPicture();
    d.topText.setPlainText(QStringLiteral("ТОВАРИЩЕСТВО СОБСТВЕННИКОВ ЖИЛЬЯ"));
    return d;
}

SealDocument ellipseWithText()
{
    SealDocument d;
    d.shapeKind = ShapeKind::Ellipse;
    d.semiAxisXMm = 19;
    d.semiAxisYMm = 13;
    d.topText.setPlainText(QStringLiteral("ОВАЛЬНЫЙ ШТАМП\nВТОРАЯ СТРОКА"));
    d.bottomText.setPlainText(QStringLiteral("НИЗ"));
    d.ringLine(1).linePosition = 2;
    d.ringLine(2).offsetPercent = 7;
    d.autoDistribution = false;
    return d;
}

SealDocument hexagonWithPictureUnderline()
{
    SealDocument d;
    d.shapeKind = ShapeKind::RegularPolygon;
    d.semiAxisXMm = d.semiAxisYMm = 18;
    buildRegularPolygon(d.outlineNodes, d.outlineNodeCount, 6, 18, PolygonNumbering::Typed);
    d.pictureFrameEven = 0;
    d.topText.setPlainText(QStringLiteral("ШЕСТЬ СТОРОН"));
    d.bottomText.setPlainText(QStringLiteral("НИЖЕ"));
    d.ringLine(1).underlineThicknessMm = 1.0;
    d.ringLine(1).underlineFromPictures = 1;
    d.ringLine(1).underlinePerSide = 1;
    d.ringLine(1).underlinePictureCount = 5;
    d.underlineBitmap(1) = defaultBandPicture();
    return d;
}

SealDocument centrePicturesAndText()
{
    SealDocument d;
    d.centreText.setPlainText(QStringLiteral("ЦЕНТР\nДВЕ СТРОКИ"));
    d.centreCharWidthPercent = 80;
    d.centreCharHeightPercent = 120;
    d.pictureEnabled = {1, 1, 0, 0, 0};
    d.pictureColor[0] = 0x00C000;
    d.pictureAutoSize[1] = 0;
    d.pictureWidthPercent[1] = 150;
    d.pictureHeightPercent[1] = 60;
    d.pictureOffsetXMm[1] = 6.5;
    d.pictureOffsetYMm[1] = -4.25;
    d.pictureColor[1] = 0xA00000;
    d.inkColor = 0x800000;
    return d;
}

SealDocument withSubPicture()
{
    SealDocument d;
    QImage sub(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < sub.height(); ++y)
        for (int x = 0; x < sub.width(); ++x)
            sub.setPixel(x, y, qRgb(255 - x * 2, 200 + y, 128 + (x ^ y)));
    d.subPicture = sub;
    d.controls.checkBox[18] = true;
    d.controls.trackBar[5] = 70;
    d.controls.trackBar[6] = 90;
    d.subPictureOffsetXMm = 1.5;
    d.subPictureOffsetYMm = -2;
    return d;
}

SealDocument fiftyRings()
{
    SealDocument d;
    QString lines;
    for (int i = 0; i < RingLineCount; ++i)
        lines += QStringLiteral("Р%1\n").arg(i + 1);
    d.topText.setPlainText(lines);
    for (int n = 1; n <= RingLineCount; ++n) {
        d.ringLine(n).topIndentMm = 0.03;
        d.ringLine(n).bottomIndentMm = 0.03;
        d.ringLine(n).underlineThicknessMm = 0.03;
    }
    d.ringMmPerPoint = 0.015;
    d.pictureEnabled = {0, 0, 0, 0, 0};
    return d;
}

SealDocument pictureFrameOnARectangle()
{
    SealDocument d;
    d.controls.checkBox[1] = true;
    d.pictureEnabled = {0, 0, 0, 0, 0};
    d.shapeKind = ShapeKind::Rectangle;
    d.semiAxisXMm = 19;
    d.semiAxisYMm = 12;
    buildRectangle(d.outlineNodes, d.outlineNodeCount, 19, 12);
    return d;
}

SealDocument polylineWithOpenEnd()
{
    SealDocument d;
    d.shapeKind = ShapeKind::Polyline;
    buildRectangle(d.outlineNodes, d.outlineNodeCount, 10, 10);
    d.outlineNodeCount = 4;
    d.polylineOpenEnd = true;
    d.topText.setPlainText(QStringLiteral("ЛОМАНАЯ"));
    return d;
}

} // namespace

const std::vector<NamedDesign> &referenceDesigns()
{
    static const std::vector<NamedDesign> designs = {
        {QStringLiteral("default"), [] { return SealDocument(); }},
        {QStringLiteral("cyrillic-two-rings-stars"), cyrillicWithStars},
        {QStringLiteral("rectangle-split-by-sides"), rectangleSplitBySides},
        {QStringLiteral("inverted-ring-underline"), invertedRingWithUnderline},
        {QStringLiteral("picture-frame-circle"), pictureFrameOnACircle},
    };
    return designs;
}

const std::vector<NamedDesign> &extraDesigns()
{
    static const std::vector<NamedDesign> designs = {
        {QStringLiteral("ellipse-text"), ellipseWithText},
        {QStringLiteral("hexagon-picture-underline"), hexagonWithPictureUnderline},
        {QStringLiteral("centre-pictures-text"), centrePicturesAndText},
        {QStringLiteral("sub-picture"), withSubPicture},
        {QStringLiteral("fifty-rings"), fiftyRings},
        {QStringLiteral("polyline-open-end"), polylineWithOpenEnd},
        {QStringLiteral("picture-frame-rectangle"), pictureFrameOnARectangle},
    };
    return designs;
}

SealDocument designNamed(const QString &name)
{
    for (const auto *list : {&referenceDesigns(), &extraDesigns()})
        for (const NamedDesign &d : *list)
            if (d.name == name)
                return d.make();
    return SealDocument();
}

QImage finalRender(const SealDocument &doc, int side, QImage::Format format, bool final)
{
    QImage image(side, side, format);
    image.fill(Qt::white);
    preview(doc, image, final);
    return image;
}

} // namespace velunor::test
