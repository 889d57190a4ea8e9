#include "widgets/jobprogress.h"

#include "widgets/backgroundjob.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>

namespace velunor {

JobProgress::JobProgress(BackgroundJob &job, QWidget *escapeWindow, QWidget *parent)
    : QWidget(parent), m_job(job), m_bar(new QProgressBar(this)), m_stop(new QToolButton(this))
{
    setObjectName(QStringLiteral("JobProgress"));
    m_bar->setObjectName(QStringLiteral("JobProgressBar"));
    m_bar->setRange(0, 100);
    m_bar->setMinimumWidth(260);
    m_bar->setTextVisible(true);
    m_stop->setObjectName(QStringLiteral("JobStop"));
    m_stop->setText(QStringLiteral("Стоп"));
    m_stop->setToolTip(QStringLiteral("Прервать операцию (Esc)"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_stop);
    hide();

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), escapeWindow);
    escape->setContext(Qt::WindowShortcut);
    escape->setEnabled(false);
    connect(escape, &QShortcut::activated, &m_job, &BackgroundJob::cancel);
    connect(m_stop, &QToolButton::clicked, &m_job, &BackgroundJob::cancel);
    connect(&m_job, &BackgroundJob::started, this, [this, escape] {
        escape->setEnabled(true);
        show(QString(), 0);
        setVisible(true);
    });
    connect(&m_job, &BackgroundJob::progress, this, &JobProgress::show);
    connect(&m_job, &BackgroundJob::finished, this, [this, escape] {
        escape->setEnabled(false);
        setVisible(false);
    });
}

void JobProgress::show(const QString &stage, int percent)
{
    if (percent < 0)
        return;
    m_bar->setValue(percent);
    // The stage labels end in ": ", ready for the number.
    m_bar->setFormat(stage + QStringLiteral("%p%"));
}

} // namespace velunor
