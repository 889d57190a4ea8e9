// The working folder: found even when TMPDIR names a missing folder, marked with its owner,
// and the leftovers of runs that were killed removed at the next start.
#include "document/platform.h"
#include "document/workingdirectory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

qint64 finishedProcessId()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

void makeFolder(const QString &root, const QString &name, const QByteArray &owner)
{
    ASSERT_TRUE(QDir(root).mkdir(name));
    QFile f(QDir(root).filePath(name + QStringLiteral("/undo.bmp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (owner.isNull())
        return;
    QFile pid(QDir(root).filePath(name + QLatin1Char('/') + WorkingDirectory::ownerFileName()));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly) && pid.write(owner) == owner.size());
}

struct EnvironmentVariable {
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_was)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    QByteArray m_old;
    bool m_was;
};

} // namespace

TEST(WorkingFolder, FoldersOfEndedRunsAreRemoved)
{
    QTemporaryDir root;
    const qint64 dead = finishedProcessId();
    ASSERT_FALSE(processIsRunning(dead));
    makeFolder(root.path(), QStringLiteral("velunor-Ended1"), QByteArray::number(dead) + '\n');
    makeFolder(root.path(), QStringLiteral("velunor-Alive1"), QByteArray::number(QCoreApplication::applicationPid()));
    makeFolder(root.path(), QStringLiteral("velunor-NoPid1"), QByteArray());
    makeFolder(root.path(), QStringLiteral("velunor-Junk01"), "not a number");
    makeFolder(root.path(), QStringLiteral("velunor-toolongname"), QByteArray::number(dead));
    makeFolder(root.path(), QStringLiteral("other-Ended1"), QByteArray::number(dead));

    EXPECT_EQ(removeStaleWorkingFolders(root.path()), 1);
    const QStringList left = QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("other-Ended1"), QStringLiteral("velunor-Alive1"),
                                 QStringLiteral("velunor-Junk01"), QStringLiteral("velunor-NoPid1"),
                                 QStringLiteral("velunor-toolongname")}));
}

TEST(WorkingFolder, OnlyWordDocumentsOlderThanADayAreRemoved)
{
    QTemporaryDir root;
    const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
    for (const char *name :
         {"velunorseal-old123.docx", "velunorseal-new123.docx", "other-old.docx", "velunorseal-old.bmp"}) {
        QFile f(root.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (QByteArray(name).contains("old")) {
            ASSERT_TRUE(f.setFileTime(twoDaysAgo, QFileDevice::FileModificationTime));
        }
    }
    EXPECT_EQ(removeOldWordDocuments(root.path()), 1);
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("velunorseal-old123.docx"))));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("velunorseal-new123.docx"))));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("other-old.docx"))));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("velunorseal-old.bmp"))));
}

TEST(WorkingFolder, MissingTemporaryFolderFallsBackToTheCacheFolder)
{
    // The user's cache folder as the environment names it, not Qt's test stand-in.
    const bool testMode = QStandardPaths::isTestModeEnabled();
    QStandardPaths::setTestModeEnabled(false);
    const auto restoreTestMode = qScopeGuard([testMode] { QStandardPaths::setTestModeEnabled(testMode); });
    QTemporaryDir home;
    const EnvironmentVariable tmp("TMPDIR", QFile::encodeName(home.filePath(QStringLiteral("gone"))));
    const EnvironmentVariable cache("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    EXPECT_EQ(temporaryRoot(), home.filePath(QStringLiteral("cache")));

    const WorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(folder.path().startsWith(home.filePath(QStringLiteral("cache/velunor-"))))
        << folder.path().toStdString();
    QFile owner(folder.filePath(WorkingDirectory::ownerFileName()));
    ASSERT_TRUE(owner.open(QIODevice::ReadOnly));
    EXPECT_EQ(owner.readAll().trimmed().toLongLong(), QCoreApplication::applicationPid());
}

TEST(WorkingFolder, TerminationSignalQuitsTheEventLoop)
{
    // Without the handler SIGTERM would end this test program on the spot.
    quitOnTerminationSignals();
    QObject guard;
    QTimer::singleShot(0, &guard, [] { std::raise(SIGTERM); });
    bool timedOut = false;
    QTimer::singleShot(10000, &guard, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}
