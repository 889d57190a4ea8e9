#include "gui/main/recoveryoffer.h"

#include "document/parameterfile.h"
#include "document/recoverystore.h"
#include "gui/main/mainwindow.h"
#include "widgets/dialogs.h"
#include "widgets/recoveryquestion.h"

#include <QDir>
#include <QUrl>

namespace velunor {

namespace {

enum class Outcome { Restored, Gone, Kept };

Outcome offer(MainWindow &window, RecoveryLeftover &leftover)
{
    QString error;
    for (;;) {
        switch (askToRecover(&window, leftover.written(), leftover.fileName())) {
        case RecoveryAnswer::OpenFolder:
            if (!openWithShell(QUrl::fromLocalFile(leftover.folder())))
                showError(
                    &window,
                    QStringLiteral("Не удалось открыть папку %1.").arg(QDir::toNativeSeparators(leftover.folder())));
            continue;
        case RecoveryAnswer::Later:
            return Outcome::Kept;
        case RecoveryAnswer::Discard:
            if (leftover.remove(&error))
                return Outcome::Gone;
            showError(&window, error);
            return Outcome::Kept;
        case RecoveryAnswer::Restore:
            break;
        }
        RecoveryCopy copy;
        if (!leftover.read(&copy, &error) || !window.restoreDesign(copy, &error)) {
            showError(
                &window,
                error +
                    QStringLiteral(" Копия оставлена в папке %1.").arg(QDir::toNativeSeparators(leftover.folder())));
            return Outcome::Kept;
        }
        // The copy goes only when the design the window holds now writes back to the same bytes
        // and this run has a copy of its own.
        if (!window.autosave().upToDate()) {
            window.setStatusText(
                QStringLiteral("Макет восстановлен, но его новая копия не записана; прежняя оставлена в папке %1.")
                    .arg(QDir::toNativeSeparators(leftover.folder())));
            return Outcome::Restored;
        }
        if (writeParameters(window.document()) != copy.design) {
            window.setStatusText(QStringLiteral("Макет восстановлен не полностью; копия оставлена в папке %1.")
                                     .arg(QDir::toNativeSeparators(leftover.folder())));
            return Outcome::Restored;
        }
        if (!leftover.remove(&error))
            window.setStatusText(error);
        else
            window.setStatusText(QStringLiteral("Макет восстановлен."));
        return Outcome::Restored;
    }
}

} // namespace

bool offerRecovery(MainWindow &window, const QString &root)
{
    if (root.isEmpty())
        return false;
    for (const auto &leftover : takeRecoveryLeftovers(root))
        if (offer(window, *leftover) == Outcome::Restored)
            return true;
    return false;
}

} // namespace velunor
