#pragma once
// A file the user asked for (export, picture, PDF sheet, word-processor document), made on the
// background job's worker from copies of its input, with the job's progress and "Стоп". The
// bytes reach the disk only once they are complete, on the GUI thread and through a file that
// replaces the old one whole: a cancelled or failed job leaves no file and changes nothing.

#include "render/preview.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace velunor {

class BackgroundJob;

// Makes the file's bytes on the worker; empty bytes with *error set (Russian) fail the job. It
// must hold copies of what it reads: the user goes on working meanwhile.
using FileProducer = std::function<QByteArray(const ProgressCallback &progress, QString *error)>;

// Runs produce and hands the bytes to store on the GUI thread. A failure of produce is shown
// to the user. False, after saying so, when another job is running.
bool startFileJob(BackgroundJob &job, QWidget *parent, FileProducer produce,
                  std::function<void(const QByteArray &bytes)> store);

// The same, storing the bytes as fileName; written(fileName) follows a successful write, a failed
// write is shown and leaves an existing file as it was.
bool startFileExport(BackgroundJob &job, QWidget *parent, const QString &fileName, FileProducer produce,
                     std::function<void(const QString &fileName)> written = {});

// What is said when a second job is asked for while one runs.
QString jobBusyMessage();

} // namespace velunor
