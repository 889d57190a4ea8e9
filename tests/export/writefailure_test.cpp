// Every family of files the program writes, onto a disk that takes no more and into a folder
// that cannot hold files: the write fails with the system's reason in Russian, an existing file
// keeps its old content and no unfinished file is left behind.
#include "batch/batchrender.h"
#include "document/sealdocument.h"
#include "filebytes.h"
#include "filesizecap.h"
#include "output/pictureexport.h"
#include "output/sealexport.h"
#include "output/worddocument.h"
#include "raster/sealraster.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace velunor;

namespace {

// A 300×300 white picture with one blue pixel in each column at row 7·i mod 300; since 7 and 300
// share no factor, every row also gets exactly one, e.g. column 43 lands on row 1.
QImage sampleRaster()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < 300; ++i)
        image.setPixel(i, (i * 7) % 300, qRgb(0, 0, 200));
    return image;
}

// One write path: writes the file `name` in `folder`; false with *error on failure.
struct WritePath {
    const char *family;
    // The file name the path writes, or nullptr for the word-processor entry, whose function picks
    // the name itself; the tests then skip the pre-written old file and the check on the name in
    // the error.
    const char *name;
    std::function<bool(const QString &folder, const QString &name, QString *error)> write;
};

// Each entry calls a different writer with the same default document, captured by value so the
// functions outlive this call.
std::vector<WritePath> writePaths()
{
    const SealDocument doc;
    return {
        {"export PDF", "seal.pdf",
         [doc](const QString &folder, const QString &name, QString *error) {
             return saveExport(doc, QImage(), ExportOptions{}, QDir(folder).filePath(name), error);
         }},
        {"export engraving BMP", "seal.bmp",
         [doc](const QString &folder, const QString &name, QString *error) {
             ExportOptions o;
             o.format = ExportFormat::EngravingBmp;
             o.engraving.dpi = 300;
             return saveExport(doc, QImage(), o, QDir(folder).filePath(name), error);
         }},
        {"picture JPEG", "seal.jpg",
         [](const QString &folder, const QString &name, QString *error) {
             return savePicture(sampleRaster(), QDir(folder).filePath(name), PictureFormat::Jpeg, error, {40, 0});
         }},
        {"undo picture", "velunorundo1.bmp",
         [](const QString &folder, const QString &, QString *error) {
             // The folder plus a trailing slash is passed as the prefix the undo file goes under,
             // which gives the entry's name "velunorundo1.bmp".
             SealRaster raster(folder + QLatin1Char('/'));
             raster.install(sampleRaster(), true);
             // Success also needs undoCount() == 1, so a save that claims success without
             // recording the step still fails.
             return raster.saveUndo(error) && raster.undoCount() == 1;
         }},
        {"word-processor document", nullptr,
         [](const QString &folder, const QString &, QString *error) {
             // saveWordDocument returns the written path, and an empty path counts as failure.
             return !saveWordDocument(sampleRaster(), {}, folder, error).isEmpty();
         }},
        {"batch picture", "1.png",
         [doc](const QString &folder, const QString &, QString *error) {
             // One column "centre" and one row "X" make a plan of a single picture, written as
             // "1.png".
             std::optional<BatchPlan> plan = planBatch(*readCsv("centre\nX\n", error), error);
             BatchOptions options;
             options.folder = folder;
             options.dpi = 100;
             options.threads = 1;
             const BatchResult r = renderBatch(doc, *plan, options);
             // The batch reports failures in a list, so they are joined into *error, where the
             // failure tests look for the system's reason.
             if (!r.errors.isEmpty())
                 *error = r.errors.join(QLatin1Char('\n'));
             return r.written == 1 && r.errors.isEmpty();
         }},
    };
}

} // namespace

TEST(WriteFailure, EveryWritePathSucceedsWhereItCan)
{
    // Each path writes into a fresh empty folder; afterwards the folder must hold exactly one
    // file, so any leftover temporary file fails the test.
    for (const WritePath &p : writePaths()) {
        SCOPED_TRACE(p.family);
        QTemporaryDir dir;
        QString error;
        EXPECT_TRUE(p.write(dir.path(), QString::fromLatin1(p.name), &error)) << error.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST(WriteFailure, AFullDiskIsReportedAndTheOldFileStays)
{
    for (const WritePath &p : writePaths()) {
        SCOPED_TRACE(p.family);
        QTemporaryDir dir;
        // Paths with a fixed name get an existing file holding "old", which must survive the
        // failed write unchanged.
        const QString old = p.name ? dir.filePath(QString::fromLatin1(p.name)) : QString();
        if (p.name)
            ASSERT_TRUE(test::writeBytes(old, "old"));
        QString error;
        bool written = false;
        {
            // Every file these paths write is larger than this.
            test::FileSizeCap cap(64);
            // The cap sits in its own scope, so it is lifted before the old file is read back and
            // the folder is listed.
            ASSERT_TRUE(cap.active());
            written = p.write(dir.path(), QString::fromLatin1(p.name ? p.name : ""), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(QStringLiteral("файл слишком велик для этого диска"))) << error.toStdString();
        if (p.name) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(p.name))) << error.toStdString();
            EXPECT_EQ(test::fileBytes(old), QByteArray("old"));
        }
        // QDir::Hidden also counts dot-files, where unfinished temporaries could hide; the count
        // is 1 for the old file, or 0 when there was none.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), p.name ? 1 : 0)
            << "no unfinished file is left";
    }
}

TEST(WriteFailure, AFolderThatCannotHoldFilesIsReported)
{
    for (const WritePath &p : writePaths()) {
        SCOPED_TRACE(p.family);
        QTemporaryDir dir;
        // A "folder" that is a file stops the superuser too.
        const QString notAFolder = dir.filePath(QStringLiteral("file"));
        ASSERT_TRUE(test::writeBytes(notAFolder, "x"));
        QString error;
        EXPECT_FALSE(p.write(notAFolder, QString::fromLatin1(p.name ? p.name : ""), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("часть пути — не папка"))) << error.toStdString();
        EXPECT_EQ(test::fileBytes(notAFolder), QByteArray("x"));

        // A folder without write permission, where permissions bind.
        if (geteuid() == 0)
            continue;
        const QString locked = dir.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkdir(locked));
        if (p.name)
            ASSERT_TRUE(test::writeBytes(QDir(locked).filePath(QString::fromLatin1(p.name)), "old"));
        // Read and enter stay allowed, so the folder can still be listed, but nothing can be
        // created in it.
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        error.clear();
        const bool written = p.write(locked, QString::fromLatin1(p.name ? p.name : ""), &error);
        // Write permission comes back before the checks, so QTemporaryDir can still remove the
        // folder even when an expectation fails.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(QStringLiteral("нет прав на запись"))) << error.toStdString();
        // Only the pre-written "old" file may be there, and no new file.
        EXPECT_EQ(QDir(locked).entryList(QDir::Files).size(), p.name ? 1 : 0);
    }
}
