#pragma once
// Where the whole-seal checks keep their committed data and leave what a failure produced.

#include <QDir>
#include <QString>

namespace velunor::test {

// VELUNOR_UPDATE_REFERENCES=1 rewrites the committed pictures and hashes instead of checking.
inline bool updatingReferences()
{
    return qEnvironmentVariableIntValue("VELUNOR_UPDATE_REFERENCES") == 1;
}

inline const char *updateHint()
{
    return "after an intended change run: make references";
}

inline QString referenceDataPath(const QString &file)
{
    return QStringLiteral(VELUNOR_TEST_DATA_DIR "/") + file;
}

inline QString failureOutputPath(const QString &file)
{
    const QString dir = QStringLiteral(VELUNOR_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + file;
}

} // namespace velunor::test
