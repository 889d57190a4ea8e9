// The whole command-line render as a user runs it: process start, render, encoding and writing
// the file. Reports the child's peak memory as well as the wall time. The batch benchmark gives a
// long table and times the first picture and the memory a few seconds in.
#include "document/parameterfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

rusage childUsage()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage;
}

double cpuSeconds(const rusage &u)
{
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_CliRender(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString format = state.range(1) == 0 ? QStringLiteral("png") : QStringLiteral("bmp");
    const QStringList args = {QStringLiteral("render"), QStringLiteral("-o"),
                              dir.filePath(QStringLiteral("seal.") + format), QStringLiteral("--size"),
                              QString::number(state.range(0))};
    // VELUNOR_CLI picks another build of the tool, to compare two versions.
    const QString program = qEnvironmentVariable("VELUNOR_CLI", QStringLiteral(VELUNOR_CLI_PATH));
    const double cpuBefore = cpuSeconds(childUsage());
    for (auto _ : state) {
        QProcess cli;
        cli.start(program, args);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            state.SkipWithError("velunor-cli failed");
            break;
        }
    }
    // The child's processor time (the wall time also holds waiting on a busy machine), and its
    // peak memory: ru_maxrss of children is the largest of any child so far.
    const rusage after = childUsage();
    state.counters["child_cpu_ms"] = (cpuSeconds(after) - cpuBefore) * 1000 / double(state.iterations());
    state.counters["peak_MiB"] = double(after.ru_maxrss) / 1024.0;
}

// A table of state.range(0) rows: the time until the first picture is written, and the peak
// memory and pictures written once the batch has run for five seconds (then it is stopped).
void BM_CliBatchLongTable(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("seal.v80"));
    const QString table = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile d(design), t(table);
        if (!d.open(QIODevice::WriteOnly) || d.write(velunor::writeParameters(velunor::SealDocument())) < 0 ||
            !t.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the inputs");
            return;
        }
        QByteArray csv = "ring1.top,centre\n";
        for (int64_t row = 0; row < state.range(0); ++row)
            csv += "ООО РАССВЕТ " + QByteArray::number(row) + ",ИНН " + QByteArray::number(7700000000 + row) + "\n";
        t.write(csv);
    }
    const QString program = qEnvironmentVariable("VELUNOR_CLI", QStringLiteral(VELUNOR_CLI_PATH));
    double firstMs = -1;
    qsizetype written = 0;
    for (auto _ : state) {
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir(out).removeRecursively();
        QProcess cli;
        QElapsedTimer clock;
        clock.start();
        cli.start(program, {QStringLiteral("batch"), design, table, QStringLiteral("-o"), out, QStringLiteral("--dpi"),
                            QStringLiteral("150")});
        while (clock.elapsed() < 5000 && cli.state() != QProcess::NotRunning) {
            if (firstMs < 0 && !QDir(out).entryList(QDir::Files).isEmpty())
                firstMs = double(clock.elapsed());
            QThread::msleep(firstMs < 0 ? 5 : 100);
        }
        cli.kill();
        cli.waitForFinished();
        written = QDir(out).entryList(QDir::Files).size();
    }
    state.counters["first_file_ms"] = firstMs;
    state.counters["written_in_5s"] = double(written);
    state.counters["peak_MiB"] = double(childUsage().ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_CliBatchLongTable)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CliRender)->Args({2800, 0})->Args({2800, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
