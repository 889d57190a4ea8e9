#include "document/recoverystore.h"

#include "document/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <algorithm>

namespace velunor {

namespace {

// Far above any real design (five pictures and the texts) or raster (2800 × 2800 at 16 bits):
// only a damaged file comes near them.
constexpr qint64 MaxDesignBytes = 512 << 20;
constexpr qint64 MaxRasterBytes = 256 << 20;
constexpr qint64 MaxDescriptionBytes = 64 << 10;

QString lockPath(const QString &folder)
{
    return folder + QStringLiteral(".lock");
}

// A lock that only the end of its process makes stale: QLockFile's default also takes any lock
// older than 30 s, which would hand a live window's copy to the next run.
std::unique_ptr<QLockFile> tryLock(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(lockPath(folder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QString failure(const QString &why)
{
    return QStringLiteral("Копия для восстановления не записана: %1").arg(why);
}

} // namespace

RecoveryStore::RecoveryStore(QString root) : m_root(std::move(root))
{
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::folder() const
{
    return m_lock ? QDir(m_root).filePath(m_id) : QString();
}

bool RecoveryStore::makeFolder(QString *error)
{
    if (!QDir().mkpath(m_root)) {
        if (error)
            *error = failure(QStringLiteral("не удалось создать папку «%1».").arg(QDir::toNativeSeparators(m_root)));
        return false;
    }
    // The process id makes the folder easy to tell; the random part keeps two windows of one
    // process, or a reused id, apart.
    for (int attempt = 0; attempt < 16 && !m_lock; ++attempt) {
        m_id = QStringLiteral("%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = QDir(m_root).filePath(m_id);
        if (QFileInfo::exists(path))
            continue;
        m_lock = tryLock(path);
    }
    const QString path = folder();
    if (!m_lock || !QDir().mkdir(path)) {
        m_lock.reset();
        if (error)
            *error = failure(QStringLiteral("не удалось создать папку в «%1».").arg(QDir::toNativeSeparators(m_root)));
        return false;
    }
    // The design may be private: only its owner reads the copy.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool RecoveryStore::save(const RecoveryCopy &copy, bool rasterChanged, QString *error)
{
    // Someone tidied the folder away while the window was open: a new one takes its place.
    if (m_lock && !QFileInfo::exists(folder()))
        m_lock.reset();
    if (!m_lock) {
        if (!makeFolder(error))
            return false;
        rasterChanged = true;
    }
    const QDir dir(folder());
    QString why;
    const QString rasterPath = dir.filePath(rasterFileName());
    if (rasterChanged) {
        if (copy.raster.isEmpty()) {
            if (QFileInfo::exists(rasterPath) && !QFile::remove(rasterPath)) {
                if (error)
                    *error =
                        failure(QStringLiteral("не удалось удалить «%1».").arg(QDir::toNativeSeparators(rasterPath)));
                return false;
            }
        } else if (!saveWholeFile(rasterPath, copy.raster, &why)) {
            if (error)
                *error = failure(writeFailure(rasterPath, why));
            return false;
        }
    }
    const QString designPath = dir.filePath(designFileName());
    if (!saveWholeFile(designPath, copy.design, &why)) {
        if (error)
            *error = failure(writeFailure(designPath, why));
        return false;
    }
    QJsonObject description;
    description.insert(QStringLiteral("file"), copy.fileName);
    description.insert(QStringLiteral("written"), copy.written.toUTC().toString(Qt::ISODateWithMs));
    const QString descriptionPath = dir.filePath(descriptionFileName());
    if (!saveWholeFile(descriptionPath, QJsonDocument(description).toJson(), &why)) {
        if (error)
            *error = failure(writeFailure(descriptionPath, why));
        return false;
    }
    return true;
}

void RecoveryStore::clear()
{
    if (!m_lock)
        return;
    // The folder first: a lock without a folder is nothing, a folder without its lock would be
    // taken for a crash leftover.
    QDir(folder()).removeRecursively();
    m_lock.reset();
}

RecoveryLeftover::RecoveryLeftover(QString folder, std::unique_ptr<QLockFile> lock)
    : m_folder(std::move(folder)), m_lock(std::move(lock))
{
    const QDir dir(m_folder);
    m_written = QFileInfo(dir.filePath(RecoveryStore::designFileName())).lastModified();
    QByteArray bytes;
    if (!readWholeFile(dir.filePath(RecoveryStore::descriptionFileName()), MaxDescriptionBytes, &bytes, nullptr))
        return;
    const QJsonObject description = QJsonDocument::fromJson(bytes).object();
    const QDateTime written =
        QDateTime::fromString(description.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    if (written.isValid())
        m_written = written.toLocalTime();
    m_fileName = description.value(QStringLiteral("file")).toString();
}

RecoveryLeftover::~RecoveryLeftover() = default;

bool RecoveryLeftover::read(RecoveryCopy *copy, QString *error) const
{
    const QDir dir(m_folder);
    QString why;
    const QString designPath = dir.filePath(RecoveryStore::designFileName());
    if (!readWholeFile(designPath, MaxDesignBytes, &copy->design, &why)) {
        if (error)
            *error = readFailure(designPath, why);
        return false;
    }
    copy->raster.clear();
    const QString rasterPath = dir.filePath(RecoveryStore::rasterFileName());
    // The raster file goes before the design is written when the raster is gone, so the file
    // itself says whether there is one, also when a crash came before the description.
    if (QFileInfo::exists(rasterPath) && !readWholeFile(rasterPath, MaxRasterBytes, &copy->raster, &why)) {
        if (error)
            *error = readFailure(rasterPath, why);
        return false;
    }
    copy->fileName = m_fileName;
    copy->written = m_written;
    return true;
}

bool RecoveryLeftover::remove(QString *error)
{
    if (!QDir(m_folder).removeRecursively()) {
        if (error)
            *error = QStringLiteral("Не удалось удалить папку «%1».").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    m_lock.reset();
    return true;
}

std::vector<std::unique_ptr<RecoveryLeftover>> takeRecoveryLeftovers(const QString &root)
{
    std::vector<std::unique_ptr<RecoveryLeftover>> found;
    const QDir dir(root);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = dir.filePath(name);
        std::unique_ptr<QLockFile> lock = tryLock(folder);
        if (!lock)
            continue; // a live run's
        if (!QFileInfo::exists(QDir(folder).filePath(RecoveryStore::designFileName()))) {
            QDir(folder).removeRecursively();
            continue;
        }
        found.push_back(std::make_unique<RecoveryLeftover>(folder, std::move(lock)));
    }
    // Locks of ended runs whose folder is gone already: taking one removes it.
    for (const QString &name : dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString folder = dir.filePath(name.chopped(5));
        if (!QFileInfo::exists(folder))
            tryLock(folder);
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a->written() > b->written(); });
    return found;
}

} // namespace velunor
