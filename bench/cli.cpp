// The whole command-line render as a user runs it: process start, render, encoding and writing
// the file. Reports the child's peak memory as well as the wall time.
#include <QProcess>
#include <QTemporaryDir>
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

} // namespace

BENCHMARK(BM_CliRender)->Args({2800, 0})->Args({2800, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
