#pragma once
// The live preview's renders, kept off the user-interface thread once they get slow. A render
// that took less than a frame last time is drawn at once, as before; a slower one runs on a
// worker thread, so typing never waits for it. While it runs, a newer request replaces any
// request still waiting, and a finished picture is dropped when a newer request waits.

#include "document/sealdocument.h"
#include "render/preview.h"
#include "render/renderlog.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <chrono>
#include <memory>

namespace velunor {

class LiveRenderer : public QObject {
    Q_OBJECT
public:
    // Longer than this and the next render goes to the worker thread.
    static constexpr std::chrono::milliseconds FrameBudget{16};

    explicit LiveRenderer(QObject *parent = nullptr);
    ~LiveRenderer() override; // waits for a render still running

    // Draws the document into a picture shaped like `picture` (size and format). rendered()
    // follows, at once or from the worker thread's result. atOnce draws now whatever the last
    // render took (a window just shown); a render still running is then stale. A supersample
    // factor above 1 draws that many times larger and averages down: the picture comes back
    // smooth, in RGB32.
    void request(const SealDocument &doc, const QImage &picture, bool atOnce = false, int supersample = 1);

    bool busy() const { return m_running; }
    // Milliseconds the last render took.
    double lastRenderMs() const { return m_lastRenderMs; }
    // What the picture last handed out by rendered() holds: the glyphs and pictures placed, in
    // pixels of that picture scaled by shownLogScale() (a supersampled render lays out larger).
    const RenderLog &shownLog() const { return m_shownLog; }
    double shownLogScale() const { return m_shownLogScale; }

signals:
    void rendered(const QImage &picture, const velunor::PreviewOutcome &outcome);

private:
    struct Job {
        SealDocument doc;
        QImage picture;
        int supersample = 1;
        PreviewOutcome outcome;
        RenderLog log;
        double ms = 0;
    };
    void runNow(std::unique_ptr<Job> job);
    void start(std::unique_ptr<Job> job);
    void finished();
    void show(Job &job);

    QThreadPool m_pool;
    bool m_running = false;
    bool m_runningStale = false;       // an at-once render has drawn a newer design since
    std::unique_ptr<Job> m_runningJob; // owned here, so that it is made and dropped on this thread
    std::unique_ptr<Job> m_waitingJob; // the newest request that came while a render ran
    double m_lastRenderMs = 0;
    RenderLog m_shownLog;
    double m_shownLogScale = 1;
};

} // namespace velunor
