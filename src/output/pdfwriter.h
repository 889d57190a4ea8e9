#pragma once
// A one-page PDF of vector shapes and lossless pictures, written by hand: Qt's PDF engine
// rounds page sizes to whole points (a 40 mm seal would become 39.86 mm) and embeds no exact
// page of our own size. Paths are filled with PDF's own operators, so the file needs no font.

#include "render/vectordrawing.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace velunor {

inline constexpr double PointsPerMm = 72.0 / 25.4;

class PdfPage {
public:
    explicit PdfPage(QSizeF sizeMm);

    // The drawing's grid fitted into target (millimetres from the page's top left corner).
    void drawVector(const VectorDrawing &drawing, const QRectF &targetMm);
    // A picture stretched into target, compressed without loss; its alpha channel, when not
    // opaque, becomes the picture's soft mask.
    void drawImage(const QImage &image, const QRectF &targetMm);

    QByteArray toPdf() const;

private:
    QSizeF m_sizeMm;
    QByteArray m_content;
    std::vector<QImage> m_images;
};

} // namespace velunor
