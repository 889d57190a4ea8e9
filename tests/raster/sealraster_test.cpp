#include "document/sealdocument.h"
#include "output/bmpwriter.h"
#include "raster/sealraster.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct SealRasterFixture : ::testing::Test {
    QTemporaryDir folder;
    SealDocument doc;
    SealRaster raster{folder.path()};

    bool undoFileExists(int n) const { return QFile::exists(raster.undoFilePath(n)); }

    // One editing step as the tools make it: store the undo picture, then paint.
    void edit(QRgb colour, int at)
    {
        ASSERT_TRUE(raster.saveUndo());
        for (int y = at; y < at + 20; ++y)
            for (int x = at; x < at + 20; ++x)
                raster.image().setPixel(x, y, colour);
    }
    int inkPixels() const
    {
        int ink = 0;
        const QImage &img = raster.image();
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                ink += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    }
};

TEST_F(SealRasterFixture, NothingIsCreatedAtStart)
{
    EXPECT_FALSE(raster.created());
    EXPECT_EQ(raster.undoCount(), 0);
    EXPECT_EQ(raster.image().size(), QSize(1000, 1000));
    EXPECT_EQ(raster.image().format(), QImage::Format_RGB555);
    EXPECT_TRUE(raster.undoFilePath(3).endsWith(QStringLiteral("velunorundo3.bmp")));
}

TEST_F(SealRasterFixture, CreateRendersTheSealAtTheChosenResolution)
{
    std::vector<int> percents;
    const CreateResult r = raster.create(doc, 3000, [&](const QString &, int p) { percents.push_back(p); });
    ASSERT_EQ(r, CreateResult::Created);
    EXPECT_TRUE(raster.created());
    EXPECT_EQ(raster.image().size(), QSize(2800, 2800));
    EXPECT_EQ(raster.image().format(), QImage::Format_RGB555);
    EXPECT_GT(inkPixels(), 0);
    EXPECT_FALSE(percents.empty());

    ASSERT_EQ(raster.create(doc, 100), CreateResult::Created);
    EXPECT_EQ(raster.image().size(), QSize(250, 250));
}

TEST_F(SealRasterFixture, ThreeEditsAndThreeUndosGiveBackTheCreatedRaster)
{
    ASSERT_EQ(raster.create(doc, 250), CreateResult::Created);
    const QImage created = raster.image();
    edit(qRgb(255, 0, 0), 10);
    const QImage afterFirst = raster.image();
    edit(qRgb(0, 255, 0), 40);
    edit(qRgb(0, 0, 255), 70);
    EXPECT_EQ(raster.undoCount(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(undoFileExists(n)) << n;

    ASSERT_TRUE(raster.undo());
    ASSERT_TRUE(raster.undo());
    EXPECT_EQ(raster.image(), afterFirst);
    EXPECT_FALSE(undoFileExists(2));
    ASSERT_TRUE(raster.undo());
    EXPECT_EQ(raster.image(), created);
    EXPECT_EQ(raster.image().format(), QImage::Format_RGB555);
    EXPECT_EQ(raster.undoCount(), 0);
    EXPECT_FALSE(undoFileExists(1));
    // An empty stack has nothing to give.
    EXPECT_FALSE(raster.undo());
    EXPECT_EQ(raster.image(), created);
}

TEST_F(SealRasterFixture, CreateAgainDeletesTheOldUndoPictures)
{
    ASSERT_EQ(raster.create(doc, 250), CreateResult::Created);
    edit(qRgb(255, 0, 0), 10);
    edit(qRgb(0, 255, 0), 40);
    ASSERT_EQ(raster.create(doc, 300), CreateResult::Created);
    EXPECT_EQ(raster.undoCount(), 0);
    EXPECT_FALSE(undoFileExists(1));
    EXPECT_FALSE(undoFileExists(2));
}

TEST_F(SealRasterFixture, OutlineNotReadyStillClearsUndoButKeepsTheRaster)
{
    ASSERT_EQ(raster.create(doc, 250), CreateResult::Created);
    edit(qRgb(255, 0, 0), 10);
    const QImage before = raster.image();
    doc.outlineFixed = false; // a circle whose size has not been fixed yet
    EXPECT_EQ(raster.create(doc, 400), CreateResult::NoOutline);
    EXPECT_EQ(raster.undoCount(), 0);
    EXPECT_FALSE(undoFileExists(1));
    EXPECT_EQ(raster.image(), before);
    EXPECT_TRUE(raster.created());
}

TEST_F(SealRasterFixture, BadUndoPictureLeavesTheRasterAsItWas)
{
    struct Case {
        const char *name;
        std::function<void(const QString &path)> damage;
    };
    const std::vector<Case> cases = {
        {"missing", [](const QString &path) { QFile::remove(path); }},
        {"not a bmp",
         [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("this is no picture");
         }},
        {"truncated",
         [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(200);
         }},
        {"other size",
         [](const QString &path) {
             QImage small(20, 20, QImage::Format_RGB555);
             small.fill(Qt::black);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(writeBmp(small));
         }},
    };
    ASSERT_EQ(raster.create(doc, 250), CreateResult::Created);
    edit(qRgb(255, 0, 0), 10); // undo picture 1 stays good
    for (const Case &c : cases) {
        edit(qRgb(0, 0, 255), 60);
        ASSERT_EQ(raster.undoCount(), 2) << c.name;
        c.damage(raster.undoFilePath(2));
        const QImage before = raster.image();
        QString error;
        EXPECT_FALSE(raster.undo(&error)) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("velunorundo2.bmp"))) << c.name << ": " << error.toStdString();
        EXPECT_EQ(raster.image(), before) << c.name;
        // The bad picture is dropped so the older one can still be restored.
        EXPECT_EQ(raster.undoCount(), 1) << c.name;
        EXPECT_FALSE(undoFileExists(2)) << c.name;
    }
    EXPECT_TRUE(raster.undo());
}

TEST_F(SealRasterFixture, UndoPictureThatCannotBeWrittenLeavesTheStack)
{
    ASSERT_EQ(raster.create(doc, 250), CreateResult::Created);
    // A folder in the way of the file's name.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("velunorundo1.bmp")));
    QString error;
    EXPECT_FALSE(raster.saveUndo(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(raster.undoCount(), 0);
}

TEST_F(SealRasterFixture, UndoPictureThatCannotBeDeletedStopsCreate)
{
    ASSERT_EQ(raster.create(doc, 250), CreateResult::Created);
    edit(qRgb(255, 0, 0), 10);
    edit(qRgb(0, 255, 0), 40);
    // Replace picture 1 by a non-empty folder, which a file removal cannot delete.
    QFile::remove(raster.undoFilePath(1));
    QDir(folder.path()).mkpath(QStringLiteral("velunorundo1.bmp/inside"));
    const QImage before = raster.image();
    QString error;
    EXPECT_EQ(raster.create(doc, 400, {}, &error), CreateResult::UndoNotCleared);
    EXPECT_TRUE(error.contains(QStringLiteral("velunorundo1.bmp"))) << error.toStdString();
    EXPECT_EQ(raster.undoCount(), 1);
    EXPECT_FALSE(undoFileExists(2));
    EXPECT_EQ(raster.image(), before);
}

} // namespace
