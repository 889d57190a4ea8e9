#include "widgets/backgroundjob.h"

#include "document/exceptiontext.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace velunor {

namespace {
// Thrown from the progress report of a cancelled job; unwinds the work to the worker's top.
struct JobCancelled {};

QString failureMessage(const std::exception_ptr &failure)
{
    QString text = exceptionText(failure);
    text[0] = text[0].toUpper();
    return QStringLiteral("Операция не выполнена. %1.").arg(text);
}
} // namespace

BackgroundJob::BackgroundJob(QObject *parent) : QObject(parent)
{
}

BackgroundJob::~BackgroundJob()
{
    if (m_thread) {
        *m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool BackgroundJob::start(Work work, Finish finish)
{
    if (m_thread)
        return false;
    m_finish = std::move(finish);
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_outcome = std::make_shared<std::atomic_int>(Running);
    QPointer<BackgroundJob> self(this);
    m_failure = std::make_shared<std::exception_ptr>();
    auto cancel = m_cancel;
    auto outcome = m_outcome;
    auto failure = m_failure;
    m_thread = QThread::create([work = std::move(work), cancel, outcome, failure, self] {
        const ProgressCallback report = [&](const QString &stage, int percent) {
            if (*cancel)
                throw JobCancelled{};
            QMetaObject::invokeMethod(
                self.data(),
                [self, cancel, stage, percent] {
                    if (self && !*cancel)
                        emit self->progress(stage, percent);
                },
                Qt::QueuedConnection);
        };
        try {
            work(report);
            *outcome = *cancel ? Cancelled : Completed;
        } catch (const JobCancelled &) {
            *outcome = Cancelled;
        } catch (...) {
            // Anything else (memory, a library's error) would end the program from this thread.
            *failure = std::current_exception();
            *outcome = Failed;
        }
    });
    connect(m_thread, &QThread::finished, this, &BackgroundJob::onThreadFinished, Qt::QueuedConnection);
    emit started();
    m_thread->start();
    if (m_inlineWaitMs > 0 && m_thread->wait(m_inlineWaitMs))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); // its progress, then its end
    return true;
}

void BackgroundJob::cancel()
{
    if (m_thread)
        *m_cancel = true;
}

bool BackgroundJob::waitForFinished(int ms)
{
    if (!m_thread)
        return true;
    if (!m_thread->wait(ms))
        return false;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return !m_thread;
}

void BackgroundJob::onThreadFinished()
{
    if (!m_thread)
        return;
    const int outcome = *m_outcome;
    const std::exception_ptr failure = m_failure ? *m_failure : nullptr;
    delete m_thread;
    m_thread = nullptr;
    Finish finish = std::move(m_finish);
    m_finish = {};
    // The window is idle again (progress gone, controls back) before the result is put in
    // place, so a message the finishing step shows does not sit beside a finished bar.
    emit finished(outcome == Completed);
    if (outcome == Completed && finish) {
        // An exception must not reach the event loop, which would end the program with the
        // user's unsaved design.
        try {
            finish();
        } catch (...) {
            emit failed(failureMessage(std::current_exception()));
        }
    }
    if (outcome == Failed)
        emit failed(failureMessage(failure));
    if (outcome == Cancelled)
        emit stopped();
}

} // namespace velunor
