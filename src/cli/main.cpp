// Command-line tool: renders and inspects seal designs without a window.
#include "cli/rendercommand.h"
#include "document/sealdocument.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace velunor;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = args.value(1);
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out << "velunor-cli " << ProgramVersion << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("render"))
        return cli::runRender(args.mid(1));
    err << "usage: velunor-cli --version | render [design.v80] -o OUT [--size N]" << Qt::endl;
    return 2;
}
