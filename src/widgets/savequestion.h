#pragma once
// "Сохранить изменения?" before a modified design is replaced or the program closes, behind a
// replaceable function so that tests answer it without a click.

#include <QString>
#include <functional>

class QWidget;

namespace velunor {

enum class SaveAnswer { Save, Discard, Cancel };
using SaveQuestion = std::function<SaveAnswer()>;

// Сохранить / Не сохранять / Отмена; Escape and closing the box mean Отмена. The question names
// the design's file when it has one.
SaveAnswer askToSaveChanges(QWidget *parent, const QString &fileName = {});
QString saveQuestionText(const QString &fileName);

// Replace the question; an empty function restores the real box. Returns the previous one.
SaveQuestion setSaveQuestion(SaveQuestion question);

} // namespace velunor
