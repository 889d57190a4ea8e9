#pragma once
// "Восстановить несохранённый макет (время, имя)?" at start-up when a run ended without saving,
// behind a replaceable function so that tests answer it without a click.

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace velunor {

enum class RecoveryAnswer {
    Restore,    // open the copy as the current design
    OpenFolder, // show the copy's folder; the question comes again
    Discard,    // delete the copy
    Later,      // keep the copy for the next start (Escape, closing the box)
};
// text: the question as the box shows it.
using RecoveryQuestion = std::function<RecoveryAnswer(const QString &text)>;

// The question with the copy's time and the design's file name, "Без имени" for a new design.
QString recoveryQuestionText(const QDateTime &written, const QString &fileName);
RecoveryAnswer askToRecover(QWidget *parent, const QDateTime &written, const QString &fileName);

// Replace the question; an empty function restores the real box. Returns the previous one.
RecoveryQuestion setRecoveryQuestion(RecoveryQuestion question);

} // namespace velunor
