// Command-line tool: renders and inspects seal designs without a window.
#include "document/sealdocument.h"
#include "text/sealfonts.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace velunor;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ensureSealFonts();
    const QStringList args = QGuiApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() >= 2 && (args[1] == QLatin1String("--version") || args[1] == QLatin1String("-v"))) {
        out << "velunor-cli " << ProgramVersion << Qt::endl;
        return 0;
    }
    err << "usage: velunor-cli --version" << Qt::endl;
    return 2;
}
