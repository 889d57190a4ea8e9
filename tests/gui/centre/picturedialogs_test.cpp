/*
 * Tests the picture file helpers. It checks the order of the file-type filters and that frame and
 * underline pictures become 1-bit masks at a fixed threshold. It also checks that only the current
 * ring line receives a loaded underline, and that a cancelled or unreadable file leaves the
 * document unchanged. Each handler shows one error for a missing file and none when cancelled.
 */
#include "document/sealdocument.h"
#include "textguifixture.h"
#include "widgets/picturedialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct PictureDialogsTest : ::testing::Test {
    test::MessageCatcher catcher;
    test::DialogAnswers dialogs;
    QTemporaryDir dir;
    SealDocument doc;

    // A white picture with a black pixel and a 128-grey pixel (ink at the fixed threshold).
    QString writePicture(const char *name, const char *format)
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(1, 1, qRgb(0, 0, 0));
        image.setPixel(2, 1, qRgb(128, 128, 128));
        // The greys 128 and 129 sit on either side of the threshold: 128 is ink and 129 stays
        // white.
        image.setPixel(3, 1, qRgb(129, 129, 129));
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    static void expectMask(const QImage &mask)
    {
        ASSERT_EQ(mask.size(), QSize(6, 4));
        // A depth of 1 means the mask is a single-bit image, not a grey or colour copy.
        EXPECT_EQ(mask.depth(), 1);
        EXPECT_EQ(mask.pixelColor(1, 1), QColor(Qt::black));
        EXPECT_EQ(mask.pixelColor(2, 1), QColor(Qt::black));
        EXPECT_EQ(mask.pixelColor(3, 1), QColor(Qt::white));
        EXPECT_EQ(mask.pixelColor(0, 0), QColor(Qt::white));
    }
};

TEST_F(PictureDialogsTest, BitmapsComeFirstInTheFilters)
{
    const QStringList filters = pictureFileFilters();
    ASSERT_GE(filters.size(), 2);
    EXPECT_EQ(filters[0], QStringLiteral("Bitmaps not packed (*.bmp)"));
    EXPECT_TRUE(filters[1].contains(QStringLiteral("*.png")));
    EXPECT_FALSE(filters[1].contains(QStringLiteral("*.bmp")));

    choosePictureFile(nullptr);
    // The dialog receives the filters joined with ";;", the Qt filter separator, with the bitmap
    // entry first.
    EXPECT_TRUE(dialogs.lastFilter.startsWith(QStringLiteral("Bitmaps not packed (*.bmp);;")));
}

TEST_F(PictureDialogsTest, FramePictureBecomesAMaskAtTheFixedThreshold)
{
    dialogs.pictureFile = writePicture("frame.bmp", "BMP");
    ASSERT_TRUE(openFramePicture(nullptr, doc));
    expectMask(doc.framePicture);
}

TEST_F(PictureDialogsTest, UnderlinePictureChangesOnlyTheCurrentRingLine)
{
    const QImage band = doc.underlineBitmap(1);
    doc.currentRingLine = 7;
    dialogs.pictureFile = writePicture("line.png", "PNG");
    ASSERT_TRUE(openUnderlinePicture(nullptr, doc));
    expectMask(doc.underlineBitmap(7));
    for (int n : {1, 6, 8, 50})
        EXPECT_EQ(doc.underlineBitmap(n), band) << n;
}

TEST_F(PictureDialogsTest, CancelAndUnreadableFilesChangeNothing)
{
    // A fresh document gives the untouched values to compare against.
    const SealDocument before;
    // All four handlers share one signature, (parent, document) returning bool, so one loop can
    // drive them all.
    const auto handlers = {openFramePicture, openUnderlinePicture, openCentrePicture, openSubPicture};

    dialogs.pictureFile.clear();
    for (auto open : handlers)
        EXPECT_FALSE(open(nullptr, doc));
    EXPECT_TRUE(catcher.errors.empty());

    dialogs.pictureFile = dir.filePath(QStringLiteral("missing.bmp"));
    for (auto open : handlers)
        EXPECT_FALSE(open(nullptr, doc));
    // A missing file gives exactly one error per handler.
    EXPECT_EQ(catcher.errors.size(), handlers.size());

    EXPECT_EQ(doc.framePicture, before.framePicture);
    EXPECT_EQ(doc.underlineBitmap(1), before.underlineBitmap(1));
    EXPECT_EQ(doc.pictureBitmaps[0], before.pictureBitmaps[0]);
    EXPECT_TRUE(doc.subPicture.isNull());
}

} // namespace
