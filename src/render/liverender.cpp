#include "render/liverender.h"

#include "render/supersample.h"
#include "text/sealfonts.h"

#include <algorithm>

namespace velunor {

namespace {

// Renders into picture (which keeps its size and format, unless supersampled) and says how
// long it took.
double renderTimed(const SealDocument &doc, QImage &picture, int supersample, PreviewOutcome &outcome, RenderLog &log)
{
    QElapsedTimer timer;
    timer.start();
    if (supersample > 1) {
        QImage large(picture.size() * supersample, picture.format());
        outcome = preview(doc, large, false, {}, &log);
        picture = averageDown(large, supersample);
    } else {
        outcome = preview(doc, picture, false, {}, &log);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

LiveRenderer::LiveRenderer(QObject *parent) : QObject(parent)
{
    // The fonts are registered on this thread before any worker draws text.
    ensureSealFonts();
    m_pool.setMaxThreadCount(1);
}

LiveRenderer::~LiveRenderer()
{
    m_pool.waitForDone();
}

void LiveRenderer::request(const SealDocument &doc, const QImage &picture, bool atOnce, int supersample)
{
    auto job = std::make_unique<Job>();
    job->doc = doc;
    job->picture = QImage(picture.size(), picture.format());
    job->supersample = std::max(supersample, 1);
    if (atOnce) {
        m_waitingJob.reset();
        m_runningStale = m_running;
        runNow(std::move(job));
        return;
    }
    if (m_running) {
        m_waitingJob = std::move(job); // an older waiting request is stale now
        return;
    }
    if (m_lastRenderMs < double(FrameBudget.count()))
        runNow(std::move(job));
    else
        start(std::move(job));
}

void LiveRenderer::runNow(std::unique_ptr<Job> job)
{
    m_lastRenderMs = renderTimed(job->doc, job->picture, job->supersample, job->outcome, job->log);
    show(*job);
}

void LiveRenderer::start(std::unique_ptr<Job> job)
{
    m_running = true;
    m_runningJob = std::move(job);
    Job *running = m_runningJob.get();
    m_pool.start([this, running] {
        running->ms = renderTimed(running->doc, running->picture, running->supersample, running->outcome, running->log);
        QMetaObject::invokeMethod(this, &LiveRenderer::finished, Qt::QueuedConnection);
    });
}

void LiveRenderer::finished()
{
    m_running = false;
    std::unique_ptr<Job> done = std::move(m_runningJob);
    m_lastRenderMs = done->ms;
    const bool stale = m_runningStale;
    m_runningStale = false;
    if (m_waitingJob) {
        // The picture shows a design that has changed since: draw the newest one instead.
        std::unique_ptr<Job> next = std::move(m_waitingJob);
        if (m_lastRenderMs < double(FrameBudget.count()))
            runNow(std::move(next));
        else
            start(std::move(next));
        return;
    }
    if (!stale)
        show(*done);
}

void LiveRenderer::show(Job &job)
{
    m_shownLog = std::move(job.log);
    m_shownLogScale = 1.0 / job.supersample;
    emit rendered(job.picture, job.outcome);
}

} // namespace velunor
