#pragma once
// The status bar's part for a background job: the operation's stage text and percentage on a
// progress bar, and "Стоп". Hidden while no job runs. Esc in the given window also stops.

#include <QWidget>

class QProgressBar;
class QToolButton;

namespace velunor {

class BackgroundJob;

class JobProgress : public QWidget {
    Q_OBJECT
public:
    JobProgress(BackgroundJob &job, QWidget *escapeWindow, QWidget *parent = nullptr);

    QProgressBar *bar() const { return m_bar; }
    QToolButton *stopButton() const { return m_stop; }

private:
    void show(const QString &stage, int percent);

    BackgroundJob &m_job;
    QProgressBar *m_bar;
    QToolButton *m_stop;
};

} // namespace velunor
