// Pictures from other programs: a design file whose picture is stored as PNG (with
// transparency) or JPEG opens with the picture on white paper and is saved back as BMP; a PNG
// opened as a picture keeps transparent pixels as paper, whatever colour they hold.

#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "output/paperwhite.h"
#include "render/recolour.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// 8 × 6: the left half opaque black, the right half transparent black.
QImage halfTransparent()
{
    QImage img(8, 6, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, x < 4 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    return img;
}

QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, 95);
    return bytes;
}

// The design file with its first stored picture's BMP replaced by other bytes.
QByteArray withFirstPicture(const QByteArray &file, const QByteArray &picture)
{
    for (qsizetype i = 4; i + 6 <= file.size(); ++i) {
        if (file.at(i) != 'B' || file.at(i + 1) != 'M')
            continue;
        const qint32 length = qFromLittleEndian<qint32>(file.constData() + i - 4);
        const quint32 bmpSize = qFromLittleEndian<quint32>(file.constData() + i + 2);
        if (length <= 0 || quint32(length) != bmpSize)
            continue;
        QByteArray prefix(4, '\0');
        qToLittleEndian<qint32>(qint32(picture.size()), prefix.data());
        return file.left(i - 4) + prefix + picture + file.mid(i + length);
    }
    return {};
}

} // namespace

TEST(OtherPictures, PngAndJpegInADesignFileOpenOnWhiteAndSaveAsBmp)
{
    SealDocument doc;
    const QByteArray file = writeParameters(doc);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {{"png", encoded(halfTransparent(), "png")},
                          {"jpeg", encoded(onWhitePaper(halfTransparent()), "jpeg")}};
    for (const Case &c : cases) {
        const QByteArray changed = withFirstPicture(file, c.bytes);
        ASSERT_FALSE(changed.isEmpty()) << c.name;
        SealDocument loaded;
        QString error;
        ASSERT_TRUE(readParameters(changed, loaded, &error)) << c.name << " " << error.toStdString();
        // The stored picture that became 8 × 6.
        const QImage *picture = nullptr;
        for (const QImage &p : loaded.pictureBitmaps)
            if (p.size() == QSize(8, 6))
                picture = &p;
        if (!picture && loaded.framePicture.size() == QSize(8, 6))
            picture = &loaded.framePicture;
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_LT(qGray(picture->pixel(1, 2)), 40) << c.name;
        EXPECT_GT(qGray(picture->pixel(6, 2)), 215) << c.name;
        // Saved again, the picture is a BMP and reads back the same.
        const QByteArray again = writeParameters(loaded);
        EXPECT_FALSE(withFirstPicture(again, "x").isEmpty()) << c.name;
        SealDocument reread;
        ASSERT_TRUE(readParameters(again, reread)) << c.name;
        EXPECT_EQ(writeParameters(reread), again) << c.name;
    }
    // Bytes that only look like PNG are refused with the reason.
    SealDocument refused;
    QString error;
    EXPECT_FALSE(readParameters(withFirstPicture(file, QByteArray("\x89PNG\r\n\x1a\nbroken", 14)), refused, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("BMP"))) << error.toStdString();
}

TEST(OtherPictures, TransparentPixelsOfAnOpenedPngArePaper)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(halfTransparent().save(path));
    QString error;
    const std::optional<QImage> mask = loadInkMask(path, FixedInkThreshold, &error);
    ASSERT_TRUE(mask) << error.toStdString();
    EXPECT_EQ(qGray(mask->pixel(1, 1)), 0);
    EXPECT_EQ(qGray(mask->pixel(6, 1)), 255);
}
