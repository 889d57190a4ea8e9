/*
 * Gives every velunor-cli subcommand the same plumbing: argument parsing with a built-in --help,
 * usage and error messages, exit codes, output to stdout and stderr, and design-file loading. A
 * command's run function calls parseCommandLine and goes on only when it returns -1. Otherwise it
 * returns that code as its exit status. runCommand wraps the run function so an exception becomes
 * an error line and the command's failureExit code. Every message is sent through printOut or
 * printError, which add a trailing newline when it is missing.
 */
#include "cli/command.h"

#include "document/exceptiontext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>

namespace velunor::cli {

namespace {

// Qt names the executable's full path in the usage line; show the subcommand instead.
QString helpText(const QCommandLineParser &parser, const Command &command)
{
    // Only the first occurrence of the executable path is replaced. For example, "Usage:
    // /usr/bin/velunor-cli [options]" becomes "Usage: velunor-cli copy [options]".
    QString text = parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // An empty program name is mapped to -1 so nothing is replaced, because indexOf of an empty
    // string would match at position 0.
    if (const qsizetype at = program.isEmpty() ? -1 : text.indexOf(program); at >= 0)
        text.replace(at, program.size(), QStringLiteral("velunor-cli ") + QString::fromUtf8(command.name));
    return text;
}

} // namespace

QString parseError(const QCommandLineParser &parser)
{
    // A one-letter name is shown with one dash and a longer one with two, so "x" prints as "-x"
    // and "output" as "--output".
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        return QStringLiteral("неизвестный параметр «%1»")
            .arg((unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first());
    // The pattern matches Qt's untranslated English wording. When a Qt translation is installed
    // the text no longer matches, and the translated message is returned as it is.
    static const QRegularExpression missingValue(QStringLiteral("^Missing value after '(.*)'\\.$"));
    if (const QRegularExpressionMatch m = missingValue.match(parser.errorText()); m.hasMatch())
        return QStringLiteral("нет значения после «%1»").arg(m.captured(1));
    return parser.errorText();
}

int parseCommandLine(QCommandLineParser &parser, const QStringList &args, const Command &command, int positionalCount)
{
    // A fixed count is the range from positionalCount to positionalCount.
    return parseCommandLine(parser, args, command, positionalCount, positionalCount);
}

int parseCommandLine(QCommandLineParser &parser, const QStringList &args, const Command &command, int minPositional,
                     int maxPositional)
{
    // The option is added here, so each command gets --help without declaring it. It is added
    // after the command's own options, so it is listed last.
    parser.setApplicationDescription(QString::fromUtf8(command.summary));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    parser.addOption(help);
    // parse() is used rather than process(), so Qt neither prints nor exits by itself. The error,
    // then the help, go to stderr with exit code 2.
    if (!parser.parse(args)) {
        printError(QString::fromUtf8(command.name) + QStringLiteral(": ") + parseError(parser) +
                   QStringLiteral("\n\n") + helpText(parser, command));
        return ExitUsage;
    }
    if (parser.isSet(help)) {
        printOut(helpText(parser, command));
        return ExitOk;
    }
    // For example, copy with two files gets count 2 against the range 1..1, so the command stops
    // with a usage error.
    if (const qsizetype count = parser.positionalArguments().size(); count < minPositional || count > maxPositional) {
        // The wording follows the range: (1,1) gives "1", (0,1) gives "не больше 1", and (2,3)
        // gives "от 2 до 3".
        const QString wanted = minPositional == maxPositional ? QString::number(minPositional)
                               : minPositional == 0
                                   ? QStringLiteral("не больше %1").arg(maxPositional)
                                   : QStringLiteral("от %1 до %2").arg(minPositional).arg(maxPositional);
        printError(QStringLiteral("%1: нужно файлов: %2\n\n%3")
                       .arg(QString::fromUtf8(command.name), wanted, helpText(parser, command)));
        return ExitUsage;
    }
    // -1 is the only value meaning "go on"; every exit code is 0 or more, so callers test rc >= 0.
    return -1;
}

int runCommand(const Command &command, const QStringList &args)
{
    try {
        return command.run(args);
    } catch (...) {
        printError(QString::fromUtf8(command.name) + QStringLiteral(": ") + exceptionText(std::current_exception()));
        return command.failureExit;
    }
}

void printOut(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // The flush keeps stdout in order with the stderr lines written between calls.
    std::fflush(stdout);
}

void printError(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

bool loadDesign(const Command &command, const QString &path, SealDocument &doc, RangeCheck check)
{
    const QString prefix = QString::fromUtf8(command.name) + QStringLiteral(": ");
    QString error;
    QStringList warnings;
    // A load failure prints only the error, and no warnings. On success every warning is still
    // printed, and true is returned.
    if (!loadParameterFile(path, doc, &error, &warnings, check)) {
        printError(prefix + error);
        return false;
    }
    for (const QString &warning : warnings)
        printError(prefix + warning);
    return true;
}

} // namespace velunor::cli
