// velunor-cli new -o FILE.v80: writes the design a new seal starts with.
#include "cli/command.h"
#include "document/parameterfile.h"

namespace velunor::cli {

namespace {

int run(const QStringList &args);
const Command command{"new", "Write the design of a new seal (the start-up state) to a .v80 file.", run};

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Design file to write."), QStringLiteral("FILE.v80"));
    parser.addOption(output);
    if (const int rc = parseCommandLine(parser, args, command, 0); rc >= 0)
        return rc;
    if (!parser.isSet(output)) {
        printError(QStringLiteral("new: -o FILE.v80 is required\n\n") + QStringLiteral("See --help."));
        return ExitUsage;
    }
    QString error;
    if (!saveParameterFile(SealDocument(), parser.value(output), &error)) {
        printError(error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

const Command &newCommand()
{
    return command;
}

} // namespace velunor::cli
