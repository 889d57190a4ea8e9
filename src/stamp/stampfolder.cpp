/*
 * Lists the readable PDF files of a folder and stamps each one into an output folder under the
 * same name, running the files on worker threads through runOnWorkers. Every file gets its own
 * StampRequest copied from the folder request, with seeds passed through seedForFile so varied
 * marks and flattening differ between files but repeat for the same run seed. The worker lambdas
 * share only the result and the mutex that guards it. Folder-level problems are checked before any
 * file is touched and end the run with result.error alone.
 */
#include "stamp/stampfolder.h"

#include "document/exceptiontext.h"
#include "document/workerpool.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace velunor {

QStringList pdfFilesIn(const QString &folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.pdf")});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name);
    // QDir's name filters ignore case by default ("CONTRACT.PDF" counts).
    return dir.entryList();
}

FolderStampResult stampFolder(const FolderStampRequest &request)
{
    FolderStampResult result;
    const QFileInfo in(request.inputFolder);
    if (!in.isDir()) {
        result.error = QStringLiteral("«%1» — не папка.").arg(QDir::toNativeSeparators(request.inputFolder));
        return result;
    }
    const QFileInfo out(request.outputFolder);
    if (out.exists() && !out.isDir()) {
        result.error = QStringLiteral("не удалось создать папку «%1»: это не папка")
                           .arg(QDir::toNativeSeparators(request.outputFolder));
        return result;
    }
    // canonicalFilePath is empty for a path that does not exist, hence the exists() guard;
    // "docs/../docs" and "docs" resolve alike, so outputs can never land on the inputs of the same
    // names.
    if (out.exists() && out.canonicalFilePath() == in.canonicalFilePath()) {
        result.error = QStringLiteral("папка для результата совпадает с исходной: документы не будут перезаписаны");
        return result;
    }
    const QStringList names = pdfFilesIn(request.inputFolder);
    // Checked before mkpath, so a folder without PDFs leaves no empty output folder behind.
    if (names.isEmpty()) {
        result.error = QStringLiteral("в папке «%1» нет файлов PDF").arg(QDir::toNativeSeparators(request.inputFolder));
        return result;
    }
    // mkpath also returns true when the folder already exists, so reruns into the same folder go
    // ahead.
    if (!QDir().mkpath(request.outputFolder)) {
        result.error =
            QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(request.outputFolder));
        return result;
    }
    const int total = int(names.size());
    result.files = total;
    const QDir inDir(request.inputFolder);
    const QDir outDir(request.outputFolder);

    std::mutex lock;
    runOnWorkers(
        total, request.threads,
        [&](int i) {
            StampRequest job;
            job.input = inDir.filePath(names[i]);
            // replaceInput stays false: input and output sit in different folders.
            job.output = outDir.filePath(names[i]);
            job.password = request.password;
            job.allowSigned = request.allowSigned;
            job.marks = request.marks;
            job.flatten = request.flatten;
            // The run seed is XORed with a hash prefix of the file name, so "a.pdf" and "b.pdf"
            // differ, and so does a rerun with another seed.
            job.flatten.seed = seedForFile(request.flatten.seed, names[i]);
            // A mark whose variation is off keeps its seed; jitterFor ignores it anyway.
            for (StampMark &mark : job.marks) {
                if (!mark.placement.variation.isOff())
                    mark.placement.variation.seed = seedForFile(mark.placement.variation.seed, names[i]);
            }
            StampOutcome outcome;
            try {
                outcome = stampPdf(job);
            } catch (...) {
                // Thrown out of a worker thread it would end the program; the file fails instead.
                outcome.problem = StampProblem::Write;
                outcome.error = QStringLiteral("Файл «%1» не обработан: %2")
                                    .arg(QDir::toNativeSeparators(job.input), exceptionText(std::current_exception()));
            }
            // The lock covers only the merge into result; stampPdf itself runs unlocked and in
            // parallel.
            const std::lock_guard<std::mutex> guard(lock);
            if (outcome.ok())
                ++result.written;
            else
                result.failures << outcome.error;
            // Warnings stay in finish order; only failures are sorted below.
            result.warnings << outcome.warnings;
        },
        request.progress, 20);
    // Files finish in any order; the report lists them by name.
    result.failures.sort();
    return result;
}

} // namespace velunor
