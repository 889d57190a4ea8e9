#include "widgets/recoveryquestion.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace velunor {

namespace {
RecoveryQuestion &recoveryQuestion()
{
    static RecoveryQuestion question;
    return question;
}

// The time and the name in the brackets each stay on one line ("Без имени" used to break
// after "Без"); the line may still break after the comma.
QString keptTogether(QString text)
{
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return text;
    QString tail = text.mid(open).replace(QLatin1Char(' '), QChar::Nbsp);
    tail.replace(QStringLiteral(",") + QChar(QChar::Nbsp), QStringLiteral(", "));
    return text.left(open) + tail;
}
} // namespace

QString recoveryQuestionText(const QDateTime &written, const QString &fileName)
{
    const QString name = fileName.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(fileName).fileName();
    const QString time = written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return QStringLiteral("Восстановить несохранённый макет (%1, %2)?").arg(time, name);
}

RecoveryAnswer askToRecover(QWidget *parent, const QDateTime &written, const QString &fileName)
{
    const QString text = recoveryQuestionText(written, fileName);
    if (recoveryQuestion())
        return recoveryQuestion()(text);
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), keptTogether(text),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("recoveryQuestion"));
    box.setInformativeText(QStringLiteral("Программа завершилась, не сохранив изменения макета. Копия макета "
                                          "сохранена автоматически."));
    QPushButton *restore = box.addButton(QStringLiteral("&Восстановить"), QMessageBox::AcceptRole);
    QPushButton *folder = box.addButton(QStringLiteral("Открыть &папку"), QMessageBox::ActionRole);
    QPushButton *discard = box.addButton(QStringLiteral("&Удалить"), QMessageBox::DestructiveRole);
    QPushButton *later = box.addButton(QStringLiteral("Спросить &позже"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return RecoveryAnswer::Restore;
    if (box.clickedButton() == folder)
        return RecoveryAnswer::OpenFolder;
    if (box.clickedButton() == discard)
        return RecoveryAnswer::Discard;
    return RecoveryAnswer::Later;
}

RecoveryQuestion setRecoveryQuestion(RecoveryQuestion question)
{
    return std::exchange(recoveryQuestion(), std::move(question));
}

} // namespace velunor
