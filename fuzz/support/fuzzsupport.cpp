#include "fuzzsupport.h"

#include "text/sealfonts.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace velunor::fuzz {

void startApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velunor-fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    ensureSealFonts();
}

void mismatch(const char *what, const QString &detail)
{
    std::fprintf(stderr, "round trip mismatch: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

} // namespace velunor::fuzz
