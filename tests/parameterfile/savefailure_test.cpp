// Saving onto a disk that takes no more: the message gives the system's reason, and the old
// file stays as it was.
#include "document/parameterfile.h"
#include "limitedchild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

TEST(SaveFailure, FullDiskIsReportedWithTheSystemsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    // A file-size cap makes every write past 1000 bytes fail the way a full disk does.
    const int status = runInChild([&path] {
        const rlimit cap{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &cap);
        std::signal(SIGXFSZ, SIG_IGN);
        QString error;
        if (saveParameterFile(SealDocument(), path, &error))
            return false;
        QFile old(path);
        return error.startsWith(QStringLiteral("Не удалось сохранить файл «seal.v80»: файл слишком велик")) &&
               old.open(QIODevice::ReadOnly) && old.readAll() == "old";
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

TEST(SaveFailure, OnlyRegularFilesAreReplaced)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(saveParameterFile(SealDocument(), dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("это папка"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}
