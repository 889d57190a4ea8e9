#include "filebytes.h"
#include "output/bmpreader.h"
#include "output/pictureexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

QImage sampleRaster(int n = 250)
{
    QImage img(n, n, QImage::Format_RGB555);
    img.fill(Qt::white);
    for (int y = 50; y < 120; ++y)
        for (int x = 60; x < 200; ++x)
            img.setPixel(x, y, qRgb(0, 0, 200));
    return img;
}

template <typename T> T field(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

TEST(PictureExport, FileNameGetsTheExtensionWhenItHasNone)
{
    struct Case {
        const char *name;
        PictureFormat format;
        const char *expected;
    };
    for (const Case c :
         {Case{"seal", PictureFormat::Jpeg, "seal.jpg"}, Case{"seal.jpg", PictureFormat::Jpeg, "seal.jpg"},
          Case{"seal.JPG", PictureFormat::Jpeg, "seal.JPG.jpg"},
          Case{"my.jpg.files", PictureFormat::Jpeg, "my.jpg.files"}, Case{"seal", PictureFormat::Bmp16, "seal.bmp"},
          Case{"/tmp/a.bmp", PictureFormat::Bmp16, "/tmp/a.bmp"},
          Case{"seal.jpg", PictureFormat::Bmp16, "seal.jpg.bmp"}})
        EXPECT_EQ(pictureFileName(QString::fromUtf8(c.name), c.format), QString::fromUtf8(c.expected)) << c.name;
}

TEST(PictureExport, FilterDecidesTheFormatAndTheNameOnlyWithoutOne)
{
    EXPECT_EQ(pictureFilter(), QStringLiteral("Bitmap 16 bit (*.bmp);;JPEG (*.jpg);;PNG с прозрачностью (*.png)"));
    EXPECT_EQ(pictureFormatFor(QStringLiteral("JPEG (*.jpg)"), QStringLiteral("a.bmp")), PictureFormat::Jpeg);
    EXPECT_EQ(pictureFormatFor(QStringLiteral("Bitmap 16 bit (*.bmp)"), QStringLiteral("a.jpg")), PictureFormat::Bmp16);
    EXPECT_EQ(pictureFormatFor(QString(), QStringLiteral("a.JPG")), PictureFormat::Jpeg);
    EXPECT_EQ(pictureFormatFor(QString(), QStringLiteral("a.jpeg")), PictureFormat::Jpeg);
    EXPECT_EQ(pictureFormatFor(QString(), QStringLiteral("a")), PictureFormat::Bmp16);
}

TEST(PictureExport, BmpIsSixteenBitsAtTheRasterSize)
{
    for (const QImage::Format held : {QImage::Format_RGB555, QImage::Format_RGB32}) {
        const QImage raster = sampleRaster(251).convertToFormat(held);
        const QByteArray bmp = encodePicture(raster, PictureFormat::Bmp16);
        ASSERT_GT(bmp.size(), 54);
        EXPECT_TRUE(bmp.startsWith("BM"));
        EXPECT_EQ(field<quint32>(bmp, 2), quint32(bmp.size()));
        EXPECT_EQ(field<qint32>(bmp, 18), 251);
        EXPECT_EQ(field<qint32>(bmp, 22), 251);
        EXPECT_EQ(field<quint16>(bmp, 28), 16);
        EXPECT_EQ(field<quint32>(bmp, 30), 0u); // uncompressed 5-5-5
        const std::optional<QImage> back = readBmp(bmp);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->convertToFormat(QImage::Format_RGB32), sampleRaster(251).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(PictureExport, JpegIsABaselineFileOfTheRaster)
{
    const QByteArray jpeg = encodePicture(sampleRaster(), PictureFormat::Jpeg);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
    EXPECT_TRUE(jpeg.endsWith("\xFF\xD9"));
    EXPECT_TRUE(jpeg.contains("\xFF\xC0")); // baseline frame
    QImage back;
    ASSERT_TRUE(back.loadFromData(jpeg, "JPG"));
    EXPECT_EQ(back.size(), QSize(250, 250));
    EXPECT_TRUE(encodePicture(QImage(), PictureFormat::Jpeg).isEmpty());
}

TEST(PictureExport, SavesTheChosenFormat)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(savePicture(sampleRaster(), dir.filePath(QStringLiteral("a.bmp")), PictureFormat::Bmp16, &error))
        << error.toStdString();
    ASSERT_TRUE(savePicture(sampleRaster(), dir.filePath(QStringLiteral("a.jpg")), PictureFormat::Jpeg, &error))
        << error.toStdString();
    EXPECT_TRUE(test::fileBytes(dir.filePath(QStringLiteral("a.bmp"))).startsWith("BM"));
    EXPECT_TRUE(test::fileBytes(dir.filePath(QStringLiteral("a.jpg"))).startsWith("\xFF\xD8"));
}

TEST(PictureExport, FailedWriteLeavesAnExistingFileIntact)
{
    QTemporaryDir dir;
    auto precious = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("precious") == 8;
    };
    // A name so long that the temporary file beside it cannot be created.
    const QString longName = dir.filePath(QString(245, QLatin1Char('s')) + QStringLiteral(".bmp"));
    ASSERT_TRUE(precious(longName));
    QString error;
    EXPECT_FALSE(savePicture(sampleRaster(), longName, PictureFormat::Bmp16, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("sss.bmp"))) << error.toStdString();
    EXPECT_EQ(test::fileBytes(longName), QByteArray("precious"));

    // A folder without write permission (not a barrier when running as the superuser).
    const QString existing = dir.filePath(QStringLiteral("old.jpg"));
    ASSERT_TRUE(precious(existing));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool saved = savePicture(sampleRaster(), existing, PictureFormat::Jpeg, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) {
        EXPECT_EQ(test::fileBytes(existing), QByteArray("precious"));
    }

    EXPECT_FALSE(
        savePicture(sampleRaster(), dir.filePath(QStringLiteral("no/such/folder/a.jpg")), PictureFormat::Jpeg, &error));
    EXPECT_FALSE(savePicture(QImage(), dir.filePath(QStringLiteral("b.bmp")), PictureFormat::Bmp16, &error));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.bmp"))));
}
