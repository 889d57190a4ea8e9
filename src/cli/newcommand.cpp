// velunor-cli new -o FILE.v80 [--template NAME] | --list-templates: writes the design a new seal
// starts with, or a ready-made one.
#include "cli/command.h"
#include "document/parameterfile.h"
#include "templates/sealtemplates.h"

namespace velunor::cli {

namespace {

// Declared before command, so the Command below can point to run while run can still refer to
// command.
int run(const QStringList &args);
const Command command{"new", "Записать в файл .v80 макет новой печати: начальный или один из готовых.", run};

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Файл макета для записи."), QStringLiteral("ФАЙЛ.v80"));
    const QCommandLineOption templateOption(QStringLiteral("template"), QStringLiteral("Начать с готового макета ИМЯ."),
                                            QStringLiteral("ИМЯ"));
    const QCommandLineOption list(QStringLiteral("list-templates"),
                                  QStringLiteral("Перечислить готовые макеты: ИМЯ, затем название."));
    parser.addOption(output);
    parser.addOption(templateOption);
    parser.addOption(list);
    // new takes no file arguments; the output comes only from -o.
    if (const int rc = parseCommandLine(parser, args, command, 0); rc >= 0)
        return rc;
    // --list-templates is handled before -o is checked, so listing needs no output file and
    // ignores --template. Each line is name, a tab, then title.
    if (parser.isSet(list)) {
        QString text;
        for (const SealTemplate &t : sealTemplates())
            text += t.name + QLatin1Char('\t') + t.title + QLatin1Char('\n');
        printOut(text);
        return ExitOk;
    }
    if (!parser.isSet(output)) {
        printError(QStringLiteral("new: нужен файл для записи: -o ФАЙЛ.v80 (см. --help)"));
        return ExitUsage;
    }
    // A default-built SealDocument is the design a new seal starts with; --template replaces it
    // completely.
    SealDocument doc;
    if (parser.isSet(templateOption)) {
        // buildTemplate returns no value for an unknown name, which is reported with exit code 2.
        std::optional<SealDocument> made = buildTemplate(parser.value(templateOption));
        if (!made) {
            printError(QStringLiteral("new: нет готового образца «%1»; список — --list-templates")
                           .arg(parser.value(templateOption)));
            return ExitUsage;
        }
        doc = std::move(*made);
    }
    QString error;
    // The template or default design is written without any range check or fit.
    if (!saveParameterFile(doc, parser.value(output), &error)) {
        printError(QStringLiteral("new: ") + error);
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
