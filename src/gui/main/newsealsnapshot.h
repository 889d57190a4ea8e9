#pragma once
// The new-seal snapshot: the start-up state of the design, saved once at start-up as a
// parameter file in the working folder and loaded by "Создать новую печать".

#include <QString>

namespace velunor {

struct SealDocument;

class NewSealSnapshot {
public:
    explicit NewSealSnapshot(QString filePath);

    bool save(const SealDocument &document, QString *error);
    bool load(SealDocument &document, QString *error) const;

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace velunor
