// velunor-cli dump FILE.v80: prints every stored field of a design as JSON.
#include "cli/command.h"
#include "document/documentdump.h"
#include "document/parameterfile.h"

namespace velunor::cli {

namespace {

int run(const QStringList &args);
const Command command{"dump", "Вывести все сохранённые поля файла макета .v80 в виде JSON.", run};

int run(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ.v80"), QStringLiteral("Файл макета для чтения."));
    if (const int rc = parseCommandLine(parser, args, command, 1); rc >= 0)
        return rc;
    SealDocument doc;
    // A file with numbers outside their ranges is still shown as stored, the numbers listed
    // on stderr: the dump is where such a file is looked into.
    if (!loadDesign(command, parser.positionalArguments().first(), doc, RangeCheck::Report))
        return ExitFailure;
    printOut(QString::fromUtf8(documentToJson(doc)));
    return ExitOk;
}

} // namespace

const Command &dumpCommand()
{
    return command;
}

} // namespace velunor::cli
