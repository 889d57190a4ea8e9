#pragma once
// One subcommand of velunor-cli. Each lives in its own file and is listed in commandlist.h.

#include "document/parameterfile.h"

#include <QCommandLineParser>
#include <QStringList>

namespace velunor::cli {

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1; // a file could not be read or written
constexpr int ExitUsage = 2;   // the command line itself is wrong

struct Command {
    const char *name;
    const char *summary;
    // args[0] is "velunor-cli <name>", the rest are the subcommand's own arguments.
    int (*run)(const QStringList &args);
    // Exit code when the work fails with an exception (memory, a library's error).
    int failureExit = ExitFailure;
};

// Runs the command; whatever its work throws is reported after the command's name and ends it
// with command.failureExit instead of aborting the program.
int runCommand(const Command &command, const QStringList &args);

// Why parsing the arguments failed, in the program's words (Qt's translation, when installed,
// covers the parser's rarer complaints).
QString parseError(const QCommandLineParser &parser);

// Parses a subcommand's arguments with --help added. Returns -1 when the command should go on,
// otherwise the exit code (help shown, or a usage error reported).
int parseCommandLine(QCommandLineParser &parser, const QStringList &args, const Command &command, int positionalCount);
// The same for a command that takes from minPositional to maxPositional file arguments.
int parseCommandLine(QCommandLineParser &parser, const QStringList &args, const Command &command, int minPositional,
                     int maxPositional);

void printOut(const QString &text);
void printError(const QString &text);

// Loads a design file for a command: its error, or each number brought into range (with
// RangeCheck::Report, each one outside its range), goes to stderr after the command's name.
bool loadDesign(const Command &command, const QString &path, SealDocument &doc, RangeCheck check = RangeCheck::Enforce);

} // namespace velunor::cli
