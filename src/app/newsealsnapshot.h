#pragma once
// The new-seal snapshot: the start-up state of the design, saved once at start-up and loaded
// by "Создать новую печать".

#include <QString>
#include <memory>

namespace velunor {

struct SealDocument;

class NewSealSnapshot {
public:
    explicit NewSealSnapshot(QString filePath);
    ~NewSealSnapshot();

    bool save(const SealDocument &document, QString *error);
    bool load(SealDocument &document, QString *error) const;

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
    std::unique_ptr<SealDocument> m_copy;
};

} // namespace velunor
