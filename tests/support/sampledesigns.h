#pragma once
// The committed sample designs (tests/data/designs/NAME.v80, each beside its JSON dump
// NAME.json), shared by the tests, the benchmarks and the fuzz seeds. They are real files:
// what a design looks like on disk is pinned by them, not rebuilt in C++ by every user.

#include "document/parameterfile.h"
#include "document/sealdocument.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace velunor::test {

inline QStringList sampleDesignNames()
{
    return {QStringLiteral("default"),
            QStringLiteral("round"),
            QStringLiteral("oval"),
            QStringLiteral("corner-stamp"),
            QStringLiteral("fifty-rings"),
            QStringLiteral("picture-frame-circle"),
            QStringLiteral("polyline-open-end"),
            QStringLiteral("hexagon-picture-underline")};
}

inline QString sampleDesignPath(const QString &name, const char *extension = ".v80")
{
    return QStringLiteral(VELUNOR_SAMPLE_DESIGNS_DIR "/") + name + QLatin1String(extension);
}

// The design of tests/data/designs/NAME.v80; the new-seal design if the file cannot be read
// (which the sample design test reports).
inline SealDocument sampleDesign(const QString &name)
{
    SealDocument doc;
    QFile f(sampleDesignPath(name));
    if (f.open(QIODevice::ReadOnly))
        readParameters(f.readAll(), doc);
    return doc;
}

} // namespace velunor::test
