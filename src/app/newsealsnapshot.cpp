#include "app/newsealsnapshot.h"

#include "document/sealdocument.h"

namespace velunor {

NewSealSnapshot::NewSealSnapshot(QString filePath) : m_filePath(std::move(filePath)) {}

NewSealSnapshot::~NewSealSnapshot() = default;

// Kept in memory until the parameter-file codec is available; then it goes through the file.
bool NewSealSnapshot::save(const SealDocument &document, QString *error)
{
    m_copy = std::make_unique<SealDocument>(document);
    return true;
}

bool NewSealSnapshot::load(SealDocument &document, QString *error) const
{
    if (!m_copy) {
        if (error)
            *error = QStringLiteral("Нет сохранённого состояния новой печати");
        return false;
    }
    document = *m_copy;
    return true;
}

} // namespace velunor
