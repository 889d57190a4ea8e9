#include "gui/main/autosave.h"

#include "document/parameterfile.h"
#include "gui/main/edithistory.h"
#include "output/bmpwriter.h"

#include <QStandardPaths>
#include <QTimer>

namespace velunor {

Autosave::Autosave(const QString &root, int intervalMs, Source source, QObject *parent)
    : QObject(parent), m_source(std::move(source))
{
    if (root.isEmpty())
        return;
    m_store = std::make_unique<RecoveryStore>(root);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("autosaveTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &Autosave::saveNow);
}

Autosave::~Autosave() = default;

void Autosave::designChanged()
{
    if (!m_store)
        return;
    if (!m_source.edits->history().isModified()) {
        // Saved, loaded or changed back: there is nothing to lose.
        m_timer->stop();
        m_dirty = false;
        m_savedRaster = QImage();
        m_store->clear();
        return;
    }
    m_dirty = true;
    if (!m_timer->isActive())
        m_timer->start();
}

void Autosave::saveNow()
{
    if (!m_store)
        return;
    // A change still waiting for the end of its event counts.
    m_source.edits->flush();
    if (!m_dirty || !m_source.edits->history().isModified())
        return;
    m_timer->stop();
    QString error;
    RecoveryCopy copy;
    copy.design = writeParameters(*m_source.document, &error);
    if (copy.design.isEmpty()) {
        emit failed(QStringLiteral("Копия для восстановления не записана: %1").arg(error));
        return;
    }
    const QImage raster = m_source.raster();
    const bool rasterChanged = !m_store->hasCopy() || raster != m_savedRaster;
    if (rasterChanged && !raster.isNull())
        copy.raster = writeBmp(raster);
    copy.fileName = m_source.fileName();
    copy.written = QDateTime::currentDateTime();
    if (!m_store->save(copy, rasterChanged, &error)) {
        // Tried again after the next change, not in a loop against a full disk.
        emit failed(error);
        return;
    }
    m_dirty = false;
    m_savedRaster = raster;
}

void Autosave::stop()
{
    if (!m_store)
        return;
    m_timer->stop();
    m_store->clear();
    m_store.reset();
}

QString defaultRecoveryRoot()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
}

int autosaveIntervalMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELUNOR_AUTOSAVE_MS", &ok);
    return ok && ms > 0 ? ms : Autosave::DefaultIntervalMs;
}

} // namespace velunor
