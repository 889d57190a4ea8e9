// Recovery copies on disk: one folder per window with its lock, what an ended run leaves is
// found once and only once, what a live run holds is never offered, and a clean end leaves
// nothing behind.
#include "document/recoverystore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

RecoveryCopy sampleCopy(const QByteArray &design, const QByteArray &raster = {}, const QString &file = {})
{
    // Whole seconds in the past: the description keeps milliseconds, the file system may not.
    return {design, raster, file, QDateTime::currentDateTime().addSecs(-5)};
}

qint64 endedProcessId()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// A lock file as QLockFile writes it, for a process that has ended without removing it.
void writeLock(const QString &path, qint64 pid, const QString &processName)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(pid) + '\n' + processName.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
            QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
}

struct RecoveryStoreTest : ::testing::Test {
    QTemporaryDir dir;
    QString root() const { return dir.filePath(QStringLiteral("recovery")); }
    QStringList entries() const
    {
        return QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // The copy of a run that was killed: its store went without clear().
    QString leaveCopy(const RecoveryCopy &copy)
    {
        RecoveryStore store(root());
        QString error;
        EXPECT_TRUE(store.save(copy, true, &error)) << error.toStdString();
        return store.folder();
    }
};

TEST_F(RecoveryStoreTest, NothingOnDiskBeforeTheFirstCopyAndNothingAfterClear)
{
    RecoveryStore store(root());
    EXPECT_FALSE(store.hasCopy());
    EXPECT_FALSE(QFileInfo::exists(root()));

    ASSERT_TRUE(store.save(sampleCopy("design", "raster"), true));
    const QString folder = store.folder();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/design.v80")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral(".lock")));
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "only the owner reads the copy";

    store.clear();
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    // A later change makes a copy again.
    ASSERT_TRUE(store.save(sampleCopy("design 2"), true));
    EXPECT_TRUE(store.hasCopy());

    // The whole recovery folder removed by hand while the window is open: the next copy is
    // written all the same.
    ASSERT_TRUE(QDir(root()).removeRecursively());
    QString error;
    ASSERT_TRUE(store.save(sampleCopy("design 3"), false, &error)) << error.toStdString();
    QFile design(store.folder() + QStringLiteral("/design.v80"));
    ASSERT_TRUE(design.open(QIODevice::ReadOnly));
    EXPECT_EQ(design.readAll(), QByteArray("design 3"));
}

TEST_F(RecoveryStoreTest, AnEndedRunsCopyIsFoundWholeAndGoesOnlyWhenRemoved)
{
    const RecoveryCopy saved =
        sampleCopy(QByteArray(100000, 'd'), QByteArray(5000, 'r'), QStringLiteral("/home/u/печать «Рога».v80"));
    const QString folder = leaveCopy(saved);

    {
        auto leftovers = takeRecoveryLeftovers(root());
        ASSERT_EQ(leftovers.size(), 1u);
        EXPECT_EQ(leftovers[0]->folder(), folder);
        EXPECT_EQ(leftovers[0]->fileName(), saved.fileName);
        EXPECT_EQ(leftovers[0]->written().toMSecsSinceEpoch(), saved.written.toMSecsSinceEpoch());
        RecoveryCopy read;
        QString error;
        ASSERT_TRUE(leftovers[0]->read(&read, &error)) << error.toStdString();
        EXPECT_EQ(read.design, saved.design);
        EXPECT_EQ(read.raster, saved.raster);
        EXPECT_EQ(read.fileName, saved.fileName);
        // While this run holds it, another start does not see it.
        EXPECT_TRUE(takeRecoveryLeftovers(root()).empty());
    }
    // Not decided ("Спросить позже"): offered again, unchanged.
    auto again = takeRecoveryLeftovers(root());
    ASSERT_EQ(again.size(), 1u);
    QString error;
    ASSERT_TRUE(again[0]->remove(&error)) << error.toStdString();
    again.clear();
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    EXPECT_TRUE(takeRecoveryLeftovers(root()).empty());
}

TEST_F(RecoveryStoreTest, ALiveWindowsCopyIsNeverOffered)
{
    RecoveryStore live(root());
    ASSERT_TRUE(live.save(sampleCopy("live"), true));
    const QString crashed = leaveCopy(sampleCopy("crashed"));

    auto leftovers = takeRecoveryLeftovers(root());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0]->folder(), crashed);
    // The live copy is still whole and still written to.
    ASSERT_TRUE(live.save(sampleCopy("live 2"), false));
    QFile design(live.folder() + QStringLiteral("/design.v80"));
    ASSERT_TRUE(design.open(QIODevice::ReadOnly));
    EXPECT_EQ(design.readAll(), QByteArray("live 2"));
}

TEST_F(RecoveryStoreTest, ALockIsStaleByItsProcessNeverByItsAge)
{
    // A window open for hours on a file system without native locks: its lock file is old, its
    // process alive. Taking it would hand its copy to a second run while it still writes there.
    const QString self = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    for (const auto &[pid, name, offered] :
         {std::tuple{QCoreApplication::applicationPid(), self, false}, std::tuple{endedProcessId(), self, true}}) {
        const QString folder = QDir(root()).filePath(QStringLiteral("run-%1").arg(pid));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile design(folder + QStringLiteral("/design.v80"));
        ASSERT_TRUE(design.open(QIODevice::WriteOnly) && design.write("d") == 1);
        design.close();
        writeLock(folder + QStringLiteral(".lock"), pid, name);
        QFile lock(folder + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        lock.close();

        auto leftovers = takeRecoveryLeftovers(root());
        EXPECT_EQ(leftovers.size(), offered ? 1u : 0u) << "process " << pid;
        if (!leftovers.empty()) {
            EXPECT_TRUE(leftovers[0]->remove());
        }
        QDir(folder).removeRecursively();
        QFile::remove(folder + QStringLiteral(".lock"));
    }
}

TEST_F(RecoveryStoreTest, EmptyFoldersAndLoneLocksOfEndedRunsAreTidiedAway)
{
    const QDir rootDir(root());
    ASSERT_TRUE(QDir().mkpath(root()));
    // An ended run that had nothing unsaved (its folder holds no design) and one that ended
    // between taking its lock and making its folder.
    ASSERT_TRUE(rootDir.mkdir(QStringLiteral("empty")));
    writeLock(rootDir.filePath(QStringLiteral("empty.lock")), endedProcessId(), QStringLiteral("velunor"));
    writeLock(rootDir.filePath(QStringLiteral("lone.lock")), endedProcessId(), QStringLiteral("velunor"));
    // A folder with no lock at all (its run removed the lock, not the folder) is a leftover.
    ASSERT_TRUE(rootDir.mkdir(QStringLiteral("unlocked")));
    QFile design(rootDir.filePath(QStringLiteral("unlocked/design.v80")));
    ASSERT_TRUE(design.open(QIODevice::WriteOnly) && design.write("d") == 1);
    design.close();

    auto leftovers = takeRecoveryLeftovers(root());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(QFileInfo(leftovers[0]->folder()).fileName(), QStringLiteral("unlocked"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("unlocked"), QStringLiteral("unlocked.lock")}));
}

TEST_F(RecoveryStoreTest, LeftoversComeNewestFirstAndADamagedDescriptionStillOffersTheDesign)
{
    RecoveryCopy older = sampleCopy("older", {}, QStringLiteral("a.v80"));
    older.written = older.written.addSecs(-600);
    const QString olderFolder = leaveCopy(older);
    const QString newerFolder = leaveCopy(sampleCopy("newer", {}, QStringLiteral("b.v80")));
    const QString damagedFolder = leaveCopy(sampleCopy("damaged", "raster", QStringLiteral("c.v80")));
    QFile description(damagedFolder + QStringLiteral("/copy.json"));
    ASSERT_TRUE(description.open(QIODevice::WriteOnly) && description.write("{\"written\": ") > 0);
    description.close();
    QFile designFile(damagedFolder + QStringLiteral("/design.v80"));
    ASSERT_TRUE(designFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(designFile.setFileTime(older.written.addSecs(-600), QFileDevice::FileModificationTime));
    designFile.close();

    auto leftovers = takeRecoveryLeftovers(root());
    ASSERT_EQ(leftovers.size(), 3u);
    EXPECT_EQ(leftovers[0]->folder(), newerFolder);
    EXPECT_EQ(leftovers[1]->folder(), olderFolder);
    EXPECT_EQ(leftovers[2]->folder(), damagedFolder);
    EXPECT_EQ(leftovers[1]->fileName(), QStringLiteral("a.v80"));
    EXPECT_TRUE(leftovers[2]->fileName().isEmpty()) << "no name is known";
    RecoveryCopy read;
    ASSERT_TRUE(leftovers[2]->read(&read));
    EXPECT_EQ(read.design, QByteArray("damaged"));
    EXPECT_EQ(read.raster, QByteArray("raster")) << "the raster file is there, so it is read";
}

TEST_F(RecoveryStoreTest, TheRasterFileFollowsTheRaster)
{
    RecoveryStore store(root());
    const QString raster = QStringLiteral("/raster.bmp");
    ASSERT_TRUE(store.save(sampleCopy("1", "first raster"), true));
    // rasterChanged false: the file written before stays (the caller knows it is the same).
    ASSERT_TRUE(store.save(sampleCopy("2"), false));
    QFile kept(store.folder() + raster);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("first raster"));
    // The raster is gone from the design (undone back before "Создать"): so is the file.
    ASSERT_TRUE(store.save(sampleCopy("3"), true));
    EXPECT_FALSE(QFileInfo::exists(store.folder() + raster));
    // The first copy after a clear writes the raster whatever it is told.
    store.clear();
    ASSERT_TRUE(store.save(sampleCopy("4", "second raster"), false));
    EXPECT_TRUE(QFileInfo::exists(store.folder() + raster));
}

TEST_F(RecoveryStoreTest, AFailedWriteSaysWhy)
{
    RecoveryStore store(root());
    ASSERT_TRUE(store.save(sampleCopy("whole"), true));
    // The design file's place taken by a folder: it cannot be replaced.
    const QString designPath = store.folder() + QStringLiteral("/design.v80");
    const QString moved = store.folder() + QStringLiteral("/moved");
    ASSERT_TRUE(QFile::rename(designPath, moved));
    ASSERT_TRUE(QDir().mkdir(designPath));
    QString error;
    EXPECT_FALSE(store.save(sampleCopy("new"), true, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Копия для восстановления не записана"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("design.v80"))) << error.toStdString();

    // A root that cannot be made.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecoveryStore blocked(dir.filePath(QStringLiteral("file/recovery")));
    EXPECT_FALSE(blocked.save(sampleCopy("x"), true, &error));
    EXPECT_FALSE(blocked.hasCopy());
    EXPECT_TRUE(error.contains(QStringLiteral("не удалось создать папку"))) << error.toStdString();
}

} // namespace
