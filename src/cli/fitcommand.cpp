// velunor-cli fit DESIGN.v80 -o FITTED.v80 [--rules NAME]: "Вписать" for every text of a design.
#include "cli/command.h"
#include "cli/fitreport.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "render/preview.h"

namespace velunor::cli {

namespace {

int run(const QStringList &args);
// failureExit is ExitUsage, so an exception also ends with 2. This keeps 1 meaning only that the
// fit fell short.
const Command command{"fit",
                      "Вписать тексты колец и центра макета (как «Вписать») так, чтобы он проходил проверку, и "
                      "записать вписанный макет. Текст никогда не увеличивается и не удаляется; если вписать не "
                      "удаётся, записывается лучший найденный вариант, сообщается, что мешает, и код выхода — 1; "
                      "2 — ошибка в файле или командной строке.",
                      run, ExitUsage}; // 1 means the fit fell short

int run(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("макет"), QStringLiteral("Файл макета для вписывания."),
                                 QStringLiteral("МАКЕТ.v80"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Файл для вписанного макета (может быть тем же)."),
                                    QStringLiteral("ВЫХОД.v80"));
    parser.addOption(output);
    parser.addOption(rulesOption());
    // Exactly one design file is taken.
    if (const int rc = parseCommandLine(parser, args, command, 1); rc >= 0)
        return rc;
    if (!parser.isSet(output)) {
        printError(QStringLiteral("fit: нужен файл для записи: -o ФАЙЛ.v80 (см. --help)"));
        return ExitUsage;
    }
    // An unknown --rules name has already been reported inside rulesFromOption, so only the exit
    // code is left to return.
    const std::optional<CheckRules> rules = rulesFromOption(parser, QStringLiteral("fit"));
    if (!rules)
        return ExitUsage;
    SealDocument doc;
    // The default RangeCheck::Enforce brings out-of-range numbers into range, and each one is
    // reported as a warning. A file that cannot be read ends with 2, as the summary promises.
    if (!loadDesign(command, parser.positionalArguments().first(), doc))
        return ExitUsage;
    // The seal size and the outline are checked before fitting, because without them there is
    // nothing to fit into.
    if (const QString problem = sealSizeProblem(doc.sealSizeMm); !problem.isEmpty()) {
        printError(QStringLiteral("fit: ") + problem);
        return ExitUsage;
    }
    if (!outlineIsSet(doc)) {
        printError(QStringLiteral("fit: в макете нет формы, вписывать не во что"));
        return ExitUsage;
    }
    // The fit works on doc itself, so what is saved below is the design as the fit left it.
    const FitReport report = fitDesignToRules(doc, *rules);
    // true prints each change on stdout, and the failures and remaining faults go to stderr.
    printFitReport(QStringLiteral("fit"), report, *rules, true);
    QString error;
    // The file is written even when the fit did not pass, so the best variant found is kept. The
    // output path may be the same as the input.
    if (!saveParameterFile(doc, parser.value(output), &error)) {
        printError(QStringLiteral("fit: ") + error);
        return ExitUsage;
    }
    if (report.passed)
        printOut(QStringLiteral("Проверка по нормам «%1»: замечаний нет").arg(rules->title));
    // A written but unfitted design still ends with 1.
    return report.passed ? ExitOk : ExitFailure;
}

} // namespace

// Returns the file-local command with static storage, so the reference stays valid for the
// program's life.
const Command &fitCommand()
{
    return command;
}

} // namespace velunor::cli
