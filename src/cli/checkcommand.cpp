// velunor-cli check FILE.v80 [--rules NAME] [--json]: the design check for manufacture.
#include "check/designcheck.h"
#include "check/findingmarks.h"
#include "check/fontreport.h"
#include "cli/command.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "document/wholefile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace velunor::cli {

namespace {

// Declared ahead so that command can name run while run hands command to parseCommandLine and
// loadDesign.
int run(const QStringList &args);
// Every failure other than findings ends with ExitUsage, so that ExitFailure is left to mean
// findings, as the exit codes in the help text promise.
const Command command{"check",
                      "Проверить макет для изготовления: тонкие штрихи, узкие просветы, мелкие буквы, соприкасающиеся "
                      "тексты. Код выхода 0 — замечаний нет, 1 — есть замечания, 2 — файл не прочитан.",
                      run, ExitUsage}; // 1 means findings

// A rectangle as a JSON array of left, top, width and height, in the same millimetre units as
// boxMm.
QJsonArray rectJson(const QRectF &r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

// One finding as a JSON object. Notes are included and flagged by "note"; x and y are the centre
// of the box, and the arc in degrees is added only for faults along the ring.
QJsonObject findingJson(const Finding &f)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = findingKey(f.kind);
    o[QStringLiteral("note")] = f.isNote();
    o[QStringLiteral("message")] = describeFinding(f);
    o[QStringLiteral("where")] = f.where;
    o[QStringLiteral("x")] = f.centreMm().x();
    o[QStringLiteral("y")] = f.centreMm().y();
    o[QStringLiteral("box")] = rectJson(f.boxMm);
    o[QStringLiteral("valueMm")] = f.valueMm;
    o[QStringLiteral("limitMm")] = f.limitMm;
    if (f.alongRing) {
        // The arc a fault along the seal covers, counter-clockwise, 0 to the right.
        o[QStringLiteral("fromDegrees")] = f.fromDegrees;
        o[QStringLiteral("toDegrees")] = f.toDegrees;
    }
    return o;
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption rulesOption(
        QStringLiteral("rules"),
        QStringLiteral("Набор правил: rubber (резина), flash (флэш), polymer (полимер) или custom (свой); по умолчанию "
                       "— выбранный последним."),
        QStringLiteral("ИМЯ"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Вывести замечания в виде JSON."));
    const QCommandLineOption marked(
        QStringLiteral("marked"),
        QStringLiteral("Записать ещё и проверенную печать с отмеченными замечаниями (.png, .bmp, .jpg)."),
        QStringLiteral("ФАЙЛ"));
    parser.addPositionalArgument(QStringLiteral("макет"), QStringLiteral("Файл макета (.v80) для проверки."),
                                 QStringLiteral("МАКЕТ.v80"));
    parser.addOption(rulesOption);
    parser.addOption(json);
    parser.addOption(marked);
    if (const int rc = parseCommandLine(parser, args, command, 1); rc >= 0)
        return rc;

    // Without --rules the last chosen set is used. An unknown name comes back from rulesByKey with
    // an empty key, which is how it is told apart from a real set.
    const std::unique_ptr<QSettings> settings = checkSettings();
    CheckRules rules = chosenRules(*settings);
    if (parser.isSet(rulesOption)) {
        rules = rulesByKey(parser.value(rulesOption), *settings);
        if (rules.key.isEmpty()) {
            printError(QStringLiteral("check: неизвестный набор правил «%1»; допустимы rubber, flash, polymer и custom")
                           .arg(parser.value(rulesOption)));
            return ExitUsage;
        }
    }

    // Refused before the check runs rather than after it. The picture is written in the format its
    // name says.
    QByteArray markedFormat;
    // The format comes from the name's suffix, "jpeg" folded into "jpg". The format and the
    // writability of the path are both tested before the design is loaded and checked, so a bad
    // name costs no check.
    if (parser.isSet(marked)) {
        markedFormat = QFileInfo(parser.value(marked)).suffix().toLower().toLatin1();
        if (markedFormat == "jpeg")
            markedFormat = "jpg";
        if (markedFormat != "png" && markedFormat != "bmp" && markedFormat != "jpg") {
            printError(QStringLiteral("check: --marked пишет .png, .bmp или .jpg, а не «%1»")
                           .arg(QFileInfo(parser.value(marked)).fileName()));
            return ExitUsage;
        }
        if (const QString problem = writableFileProblem(parser.value(marked)); !problem.isEmpty()) {
            printError(QStringLiteral("check: ") + writeFailure(parser.value(marked), problem));
            return ExitUsage;
        }
    }
    SealDocument doc;
    if (!loadDesign(command, parser.positionalArguments().first(), doc))
        return ExitUsage;
    // drawn false with an empty problem means the design has no shape to check; otherwise problem
    // says why it could not be drawn.
    const CheckResult result = checkDesign(doc, rules);
    if (!result.drawn) {
        printError(result.problem.isEmpty() ? QStringLiteral("check: в макете нет формы, проверять нечего")
                                            : QStringLiteral("check: ") + result.problem);
        return ExitUsage;
    }

    if (parser.isSet(marked)) {
        const QImage picture = markFindings(result);
        QString why;
        // saveWholeFile gives the writer a device to write to, and the picture is saved there in
        // the format taken from the name; a failure fills why.
        if (!saveWholeFile(
                parser.value(marked),
                [&picture, &markedFormat](QIODevice &out) { return picture.save(&out, markedFormat.constData()); },
                &why)) {
            printError(QStringLiteral("check: ") + writeFailure(parser.value(marked), why));
            return ExitUsage; // 1 means findings here
        }
    }

    // The JSON root holds the rules key, the fault count, every finding with notes included, and
    // the font substitutions, so a reader can count faults without filtering notes.
    if (parser.isSet(json)) {
        QJsonArray list;
        for (const Finding &f : result.findings)
            list.append(findingJson(f));
        QJsonObject root;
        root[QStringLiteral("rules")] = rules.key;
        root[QStringLiteral("faults")] = result.faultCount();
        root[QStringLiteral("findings")] = list;
        root[QStringLiteral("fontSubstitutions")] = QJsonArray::fromStringList(fontSubstitutions(doc));
        printOut(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        // The heading states the number of faults from faultCount, while the list below it prints
        // notes as well, marked as notes.
        QString text = QStringLiteral("Проверка макета по нормам «%1»: ").arg(rules.title);
        text += result.faultCount() == 0 ? QStringLiteral("замечаний нет\n")
                                         : QStringLiteral("замечаний: %1\n").arg(result.faultCount());
        for (const Finding &f : result.findings)
            text += (f.isNote() ? QStringLiteral("  примечание: ") : QStringLiteral("  ")) + describeFinding(f) +
                    QLatin1Char('\n');
        // Letters drawn with another face than the design names are not the letters it asks for.
        for (const QString &s : fontSubstitutions(doc))
            text += QStringLiteral("  примечание: шрифта нет в системе, рисуется %1\n").arg(s);
        printOut(text);
    }
    // The exit code follows faultCount alone, so a design with only notes still exits with ExitOk.
    return result.faultCount() == 0 ? ExitOk : ExitFailure;
}

} // namespace

const Command &checkCommand()
{
    return command;
}

} // namespace velunor::cli
