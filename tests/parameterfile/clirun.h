#pragma once
// Runs the command-line tool as a separate process.

#include "filebytes.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace velunor::test {

struct CliRun {
    int exitCode = -1; // -1: still running after the time allowed (then killed), -2: crashed
    QByteArray out;
    QString err;
};

// setup (optional) runs in the child before the tool starts, to set limits.
inline CliRun runCli(const QStringList &args, int timeoutMs = 60000, const std::function<void()> &setup = {})
{
    QProcess p;
    if (setup)
        p.setChildProcessModifier(setup);
    p.start(QStringLiteral(VELUNOR_CLI_PATH), args);
    CliRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace velunor::test
