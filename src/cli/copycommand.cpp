// velunor-cli copy IN.v80 -o OUT.v80: reads a design file and writes it back.
#include "cli/command.h"
#include "document/parameterfile.h"

namespace velunor::cli {

namespace {

int run(const QStringList &args);
const Command command{"copy", "Прочитать файл макета .v80 и записать его в другой файл.", run};

int run(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("ВХОД.v80"), QStringLiteral("Файл макета для чтения."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Файл макета для записи."), QStringLiteral("ВЫХОД.v80"));
    parser.addOption(output);
    if (const int rc = parseCommandLine(parser, args, command, 1); rc >= 0)
        return rc;
    if (!parser.isSet(output)) {
        printError(QStringLiteral("copy: нужен файл для записи: -o ФАЙЛ.v80 (см. --help)"));
        return ExitUsage;
    }
    SealDocument doc;
    QString error;
    // Copied as stored, numbers outside their ranges included (listed on stderr).
    if (!loadDesign(command, parser.positionalArguments().first(), doc, RangeCheck::Report))
        return ExitFailure;
    if (!saveParameterFile(doc, parser.value(output), &error)) {
        printError(QStringLiteral("copy: ") + error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

const Command &copyCommand()
{
    return command;
}

} // namespace velunor::cli
