#pragma once
// Designs that exercise every layer the composition draws: solid and picture frames on round and
// polygonal outlines, several ring lines with underlines (solid and of pictures), an inverted
// ring, centre pictures and text, a sub-picture, coloured ink. Shared by the export tests and
// the export benchmarks.

#include "document/sealdocument.h"
#include "geometry/contour.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <utility>
#include <vector>

namespace velunor::samples {

// Three rings of text, a frame of pictures, an underline of pictures, centre picture and text.
inline SealDocument threeRingsWithPictureFrame()
{
    SealDocument d;
    d.controls.checkBox[1] = true; // frame of pictures
    d.pictureFrameThicknessMm = 1.5;
    d.pictureFrameCount = 36;
    d.topText.setPlainText(QStringLiteral(
        "ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ\n\"РОМАШКА И ПАРТНЁРЫ\"\nМОСКВА * ОГРН 1027700132195"));
    d.bottomText.setPlainText(QStringLiteral("ИНН 7701234567\n\nДЛЯ ДОКУМЕНТОВ"));
    d.centreText.setPlainText(QStringLiteral("ПЕЧАТЬ"));
    d.ringLine(1).underlineThicknessMm = 0.3;
    d.ringLine(2).underlineThicknessMm = 0.8;
    d.ringLine(2).underlineFromPictures = 1;
    d.ringLine(2).underlinePictureCount = 30;
    d.ringLine(3).underlineThicknessMm = 0.2;
    d.pictureWidthPercent[0] = d.pictureHeightPercent[0] = 60;
    return d;
}

// Blue ink, an inverted middle ring and a solid double frame on a circle.
inline SealDocument invertedRingInBlue()
{
    SealDocument d;
    d.inkColor = 0xB00000; // blue, 0x00BBGGRR
    d.topText.setPlainText(QStringLiteral("ГОСУДАРСТВЕННОЕ УЧРЕЖДЕНИЕ\nОТДЕЛ КАДРОВ"));
    d.bottomText.setPlainText(QStringLiteral("\nДЛЯ СПРАВОК"));
    d.ringLine(1).underlineThicknessMm = 0.4;
    d.ringLine(2).inverted = 1;
    d.ringLine(2).topIndentMm = 0.3;
    d.ringLine(2).bottomIndentMm = 0.3;
    d.centreText.setPlainText(QStringLiteral("№ 7"));
    d.pictureEnabled[0] = 0;
    return d;
}

// A rectangle with a frame of pictures and a centre picture in red.
inline SealDocument rectangleWithPictures()
{
    SealDocument d;
    d.shapeKind = ShapeKind::Rectangle;
    d.semiAxisXMm = 18;
    d.semiAxisYMm = 12;
    buildRectangle(d.outlineNodes, d.outlineNodeCount, 18, 12);
    d.controls.checkBox[1] = true;
    d.pictureFrameThicknessMm = 1.2;
    d.topText.setPlainText(QStringLiteral("УГЛОВОЙ ШТАМП * ВХОДЯЩИЙ"));
    d.centreText.setPlainText(QStringLiteral("ПОЛУЧЕНО\n__.__.20__"));
    d.pictureColor[0] = 0x0000D0;
    d.pictureWidthPercent[0] = d.pictureHeightPercent[0] = 40;
    d.pictureOffsetYMm[0] = -4;
    return d;
}

// A hexagon with a solid frame and a sub-picture laid under the seal.
inline SealDocument hexagonWithSubPicture()
{
    SealDocument d;
    d.shapeKind = ShapeKind::RegularPolygon;
    d.polygonCorners = 6;
    d.semiAxisXMm = d.semiAxisYMm = 19;
    buildRegularPolygon(d.outlineNodes, d.outlineNodeCount, 6, 19, PolygonNumbering::Typed);
    d.topText.setPlainText(QStringLiteral("ШЕСТИУГОЛЬНИК"));
    d.centreText.setPlainText(QStringLiteral("6"));
    d.pictureEnabled[0] = 0;
    QImage sub(60, 60, QImage::Format_RGB32);
    sub.fill(Qt::white);
    QPainter p(&sub);
    p.fillRect(10, 10, 40, 40, QColor(200, 220, 255));
    p.end();
    d.subPicture = sub;
    d.controls.checkBox[18] = true;
    return d;
}

inline std::vector<std::pair<const char *, SealDocument>> allSamples()
{
    return {{"threeRings", threeRingsWithPictureFrame()},
            {"invertedBlue", invertedRingInBlue()},
            {"rectangle", rectangleWithPictures()},
            {"hexagon", hexagonWithSubPicture()}};
}

} // namespace velunor::samples
