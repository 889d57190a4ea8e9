#include "gui/main/livecheck.h"

#include "check/checkrules.h"
#include "check/findingmarks.h"
#include "document/sealdocument.h"
#include "document/viewstate.h"

#include <QSettings>
#include <QTimer>
#include <memory>
#include <utility>

namespace velunor {

namespace {
const QString OnKey = QStringLiteral("check/live");
} // namespace

LiveCheck::LiveCheck(const SealDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_rest(new QTimer(this)), m_on(storedOn())
{
    // Never holds the window up: the marks come when they are ready.
    m_job.setInlineWaitMs(0);
    m_rest->setSingleShot(true);
    m_rest->setInterval(DefaultRestMs);
    connect(m_rest, &QTimer::timeout, this, &LiveCheck::run);
    connect(&m_job, &BackgroundJob::finished, this, [this] {
        // After the finishing step of the check that ran.
        if (std::exchange(m_again, false))
            QTimer::singleShot(0, this, &LiveCheck::run);
    });
}

bool LiveCheck::storedOn()
{
    return checkSettings()->value(OnKey, true).toBool();
}

void LiveCheck::storeOn(bool on)
{
    checkSettings()->setValue(OnKey, on);
}

void LiveCheck::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    if (!on) {
        m_rest->stop();
        m_again = false;
        m_checked.reset();
        show(CheckResult());
        return;
    }
    run();
}

void LiveCheck::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (shown)
        designChanged();
    else
        m_rest->stop();
}

void LiveCheck::setRestMs(int ms)
{
    m_rest->setInterval(ms);
}

bool LiveCheck::pending() const
{
    return m_rest->isActive() || m_job.running() || m_again;
}

void LiveCheck::designChanged()
{
    if (!m_on || !m_shown)
        return;
    // A redraw or a click that changed no seal leaves the marks as they are, unless another rule
    // set has been chosen since.
    if (!m_job.running() && m_checked && sameDesign(m_document, *m_checked) &&
        chosenRules(*checkSettings()) == m_checkedRules) {
        m_rest->stop();
        return;
    }
    m_rest->start();
}

void LiveCheck::run()
{
    m_rest->stop();
    if (!m_on || !m_shown)
        return;
    if (m_job.running()) {
        m_again = true;
        return;
    }
    auto design = std::make_shared<const SealDocument>(m_document);
    auto result = std::make_shared<CheckResult>();
    const CheckRules rules = chosenRules(*checkSettings());
    m_job.start(
        [design, rules, result](const ProgressCallback &) {
            try {
                *result = checkDesign(*design, rules);
            } catch (...) {
                // Out of memory or a library's error: no marks; "Проверка макета" says why.
                *result = CheckResult();
            }
        },
        [this, design, rules, result] {
            if (!m_on)
                return;
            // Made for a design that is no longer the one in the window: a newer check follows.
            if (!sameDesign(m_document, *design)) {
                if (!m_again)
                    m_rest->start();
                return;
            }
            m_checked = *design;
            m_checkedRules = rules;
            show(std::move(*result));
        });
}

void LiveCheck::show(CheckResult result)
{
    m_result = std::move(result);
    m_marks = faultMarksMm(m_result);
    emit marksChanged(m_marks);
}

} // namespace velunor
