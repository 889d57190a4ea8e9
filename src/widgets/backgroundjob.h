#pragma once
// One long piece of work at a time on a worker thread: the work runs on copies of its input and
// reports progress; the finishing step (putting the result in place) runs back on the GUI
// thread, and only when the work ran to the end. Cancelling stops the work at its next progress
// report, and the finishing step never runs, so nothing the user has is changed.
//
// Short work does not flicker the window: start() waits up to inlineWaitMs for the worker and,
// when it is done by then, finishes before returning, as a plain call would.

#include "render/preview.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace velunor {

class BackgroundJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const ProgressCallback &progress)>;
    using Finish = std::function<void()>;

    static constexpr int DefaultInlineWaitMs = 150;

    explicit BackgroundJob(QObject *parent = nullptr);
    ~BackgroundJob() override; // cancels a running job and waits for it

    void setInlineWaitMs(int ms) { m_inlineWaitMs = ms; }
    bool running() const { return m_thread != nullptr; }

    // False (and nothing starts) while another job runs.
    bool start(Work work, Finish finish);
    // Asks the running job to stop; finished(false) follows once the worker has let go.
    void cancel();
    // Waits for the running job and processes its end; true when no job runs afterwards.
    bool waitForFinished(int ms);

signals:
    void started();
    // stage as the operation names it ("Поворот печати: "), percent 0..100; −1 clears.
    void progress(const QString &stage, int percent);
    // completed is false after a cancel or a failure (out of memory, a library's error). Comes
    // before the finishing step runs.
    void finished(bool completed);
    // The job was cancelled and its work stopped; comes after finished(false).
    void stopped();
    // The work or its finishing step threw; message (Russian) says what went wrong.
    void failed(const QString &message);

private:
    enum Outcome { Running, Completed, Cancelled, Failed };
    void onThreadFinished();

    QThread *m_thread = nullptr;
    Finish m_finish;
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::shared_ptr<std::atomic_int> m_outcome;
    std::shared_ptr<std::exception_ptr> m_failure; // what the work threw, set before m_outcome
    int m_inlineWaitMs = DefaultInlineWaitMs;
};

} // namespace velunor
