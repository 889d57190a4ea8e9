#include "widgets/filejob.h"

#include "document/wholefile.h"
#include "widgets/backgroundjob.h"
#include "widgets/dialogs.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace velunor {

QString jobBusyMessage()
{
    return QStringLiteral("Дождитесь окончания текущей операции или прервите её кнопкой «Стоп».");
}

bool startFileJob(BackgroundJob &job, QWidget *parent, FileProducer produce,
                  std::function<void(const QByteArray &bytes)> store)
{
    if (job.running()) {
        showMessage(parent, jobBusyMessage());
        return false;
    }
    struct Result {
        QByteArray bytes;
        QString error;
    };
    auto result = std::make_shared<Result>();
    QPointer<QWidget> owner(parent);
    return job.start([produce = std::move(produce),
                      result](const ProgressCallback &progress) { result->bytes = produce(progress, &result->error); },
                     [result, owner, store = std::move(store)] {
                         if (result->bytes.isEmpty()) {
                             showError(owner, result->error.isEmpty() ? QStringLiteral("Не удалось подготовить файл.")
                                                                      : result->error);
                             return;
                         }
                         store(result->bytes);
                     });
}

bool startFileExport(BackgroundJob &job, QWidget *parent, const QString &fileName, FileProducer produce,
                     std::function<void(const QString &fileName)> written)
{
    QPointer<QWidget> owner(parent);
    return startFileJob(job, parent, std::move(produce),
                        [fileName, owner, written = std::move(written)](const QByteArray &bytes) {
                            QString why;
                            if (!saveWholeFile(fileName, bytes, &why)) {
                                showError(owner, writeFailure(fileName, why));
                                return;
                            }
                            if (written)
                                written(fileName);
                        });
}

} // namespace velunor
