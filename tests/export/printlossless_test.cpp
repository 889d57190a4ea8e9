// Printing sends the raster without loss, and "Печать в PDF…" writes the sheet with the seal at
// its placement. The PDF's picture is decoded here and compared with the raster.

#include "document/sealdocument.h"
#include "output/sealprint.h"
#include "output/sheetpdf.h"
#include "output/transparency.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

QImage raster()
{
    QImage img(300, 300, QImage::Format_RGB555);
    img.fill(Qt::white);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if ((x / 7 + y / 5) % 3 == 0)
                img.setPixel(x, y, qRgb(255, 0, 0)); // red edges are what JPEG fringes
    return img;
}

struct PdfImage {
    QByteArray dict;
    QByteArray data; // inflated
};

// The stream that follows position at, inflated when it is Flate-compressed.
QByteArray streamAfter(const QByteArray &pdf, qsizetype at, bool flate)
{
    qsizetype begin = pdf.indexOf("stream", at) + 6;
    if (pdf.at(begin) == '\r')
        ++begin;
    if (pdf.at(begin) == '\n')
        ++begin;
    qsizetype end = pdf.indexOf("endstream", begin);
    while (end > begin && (pdf.at(end - 1) == '\n' || pdf.at(end - 1) == '\r'))
        --end;
    const QByteArray data = pdf.mid(begin, end - begin);
    if (!flate)
        return data;
    // qUncompress wants the expected size in front of the zlib stream.
    QByteArray withSize(4, '\0');
    qToBigEndian<quint32>(quint32(16 * 1024 * 1024), withSize.data());
    return qUncompress(withSize + data);
}

// The first image XObject of a PDF, inflated.
std::optional<PdfImage> firstImage(const QByteArray &pdf)
{
    const qsizetype at = pdf.indexOf("/Subtype /Image");
    if (at < 0)
        return std::nullopt;
    const qsizetype dictStart = pdf.lastIndexOf("obj", at);
    PdfImage img{pdf.mid(dictStart, pdf.indexOf("stream", at) - dictStart), {}};
    img.data = streamAfter(pdf, at, img.dict.contains("/FlateDecode"));
    return img;
}

bool samePixels(const QByteArray &rgb, const QImage &image)
{
    const QImage want = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.size() != qsizetype(want.width()) * want.height() * 3)
        return false;
    for (int y = 0; y < want.height(); ++y)
        if (memcmp(rgb.constData() + qsizetype(y) * want.width() * 3, want.constScanLine(y), size_t(want.width()) * 3))
            return false;
    return true;
}

} // namespace

TEST(PrintLossless, ThePrintedPictureIsTheRasterExactly)
{
    SealDocument doc;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        for (PrintMethod method : {PrintMethod::Standard}) {
            ASSERT_FALSE(printSeal(writer, doc, raster(), method).isEmpty());
        }
    }
    const auto image = firstImage(pdf);
    ASSERT_TRUE(image.has_value());
    EXPECT_FALSE(image->dict.contains("/DCTDecode")) << "the picture went through JPEG";
    ASSERT_TRUE(image->dict.contains("/FlateDecode")) << image->dict.toStdString();
    EXPECT_TRUE(image->dict.contains("/Width 300"));
    EXPECT_TRUE(samePixels(image->data, raster()));
}

TEST(PrintToPdf, SheetPageWithTheSealAtItsPlacement)
{
    SealDocument doc;
    doc.sheetWidthCm = 14.8;
    doc.sheetHeightCm = 21.0;
    doc.placeXCm = 5;
    doc.placeYCm = 6;
    const QRectF square = sheetSealRectMm(doc);
    EXPECT_DOUBLE_EQ(square.left(), 30);
    EXPECT_DOUBLE_EQ(square.top(), 40);
    EXPECT_DOUBLE_EQ(square.width(), 40);

    // Edited raster: the picture itself, lossless, with paper transparent.
    const QByteArray pdf = sheetPdf(doc, raster());
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 419.5276 595.2756]"));
    const auto image = firstImage(pdf);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(image->dict.contains("/SMask"));
    EXPECT_TRUE(samePixels(image->data, colourToAlpha(raster(), doc.inkColor)));
    // Its square: 40 mm at (30, 40) mm from the top left, in points from the bottom left.
    const QByteArray content = streamAfter(pdf, pdf.indexOf("4 0 obj"), true);
    EXPECT_TRUE(content.contains("q 113.3858 0 0 113.3858 85.0394 368.5039 cm /Im1 Do Q")) << content.toStdString();

    // Not edited: vector shapes, no picture and no font.
    const QByteArray vector = sheetPdf(doc, QImage());
    EXPECT_FALSE(vector.contains("/Subtype /Image"));
    EXPECT_FALSE(vector.contains("/Font"));
}
