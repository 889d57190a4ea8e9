// Command-line tool: creates, inspects, copies and renders seal designs without a window.
#include "cli/command.h"
#include "document/platform.h"
#include "document/programinfo.h"
#include "document/qtrussian.h"
#include "document/sealdocument.h"
#include "text/declaredfaces.h"
#include "text/sealfonts.h"

#include <QGuiApplication>
#include <array>
#include <string_view>

namespace velunor::cli {
#define VELUNOR_CLI_COMMAND(function) const Command &function();
#include "cli/commandlist.h"
#undef VELUNOR_CLI_COMMAND
} // namespace velunor::cli

using namespace velunor;
using namespace velunor::cli;

namespace {

const std::array commands = {
#define VELUNOR_CLI_COMMAND(function) &function,
#include "cli/commandlist.h"
#undef VELUNOR_CLI_COMMAND
};

QString toolHelp()
{
    QString text = QStringLiteral("Использование: velunor-cli <команда> [параметры]\n"
                                  "               velunor-cli <команда> --help\n"
                                  "               velunor-cli --version\n\nКоманды:\n");
    for (auto command : commands)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromUtf8(command().name).leftJustified(10), QString::fromUtf8(command().summary));
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    keepFreedBuffersForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The commands say themselves, in Russian, what failed; the libraries' own English notes on the
    // way there ("Empty filename passed to function", a TIFF writer's complaint, a headless run's
    // missing runtime folder) are noise on a terminal. VELUNOR_DEBUG shows them.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    static const bool showNotes = !qEnvironmentVariableIsEmpty("VELUNOR_DEBUG");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (showNotes || type == QtCriticalMsg || type == QtFatalMsg)
            previous(type, context, message);
    });
    // Only a command reads the installed faces: the version and the help start without them.
    const std::string_view firstArg = argc > 1 ? argv[1] : "";
    const bool command = !firstArg.empty() && firstArg != "--version" && firstArg != "-v" && firstArg != "--help" &&
                         firstArg != "-h" && firstArg != "help";
    if (command)
        preferDeclaredFaces();
    QGuiApplication app(argc, argv);
    if (command)
        ensureSealFonts();
    const QStringList args = QGuiApplication::arguments();

    if (args.size() < 2) {
        printError(toolHelp());
        return ExitUsage;
    }
    const QString &first = args[1];
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        printOut(
            QStringLiteral("velunor-cli %1\n%2\nЛицензия: %3\nБиблиотеки: %4\n")
                .arg(QLatin1String(ProgramVersion), programDescription(), programLicence(), linkedLibrariesLine()));
        return ExitOk;
    }
    // Qt's parts of the help and of the parser's complaints in the program's language; not needed
    // (nor loaded) for --version, which scripts call often.
    installQtRussian();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        printOut(toolHelp());
        return ExitOk;
    }
    for (auto command : commands) {
        if (first == QString::fromUtf8(command().name)) {
            QStringList rest = args.mid(2);
            rest.prepend(QStringLiteral("velunor-cli ") + first);
            return runCommand(command(), rest);
        }
    }
    printError(QStringLiteral("velunor-cli: неизвестная команда «%1»\n\n%2").arg(first, toolHelp()));
    return ExitUsage;
}
