#include "widgets/savequestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velunor {

namespace {
SaveQuestion &saveQuestion()
{
    static SaveQuestion question;
    return question;
}
} // namespace

QString saveQuestionText(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("Сохранить изменения?")
                              : QStringLiteral("Сохранить изменения в «%1»?").arg(fileName);
}

SaveAnswer askToSaveChanges(QWidget *parent, const QString &fileName)
{
    if (saveQuestion())
        return saveQuestion()();
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), saveQuestionText(fileName),
                    QMessageBox::NoButton, parent);
    QPushButton *save = box.addButton(QStringLiteral("&Сохранить"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("&Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

SaveQuestion setSaveQuestion(SaveQuestion question)
{
    SaveQuestion previous = std::move(saveQuestion());
    saveQuestion() = std::move(question);
    return previous;
}

} // namespace velunor
