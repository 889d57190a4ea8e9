#include "gui/main/newsealsnapshot.h"

#include "document/parameterfile.h"
#include "document/sealdocument.h"

namespace velunor {

NewSealSnapshot::NewSealSnapshot(QString filePath) : m_filePath(std::move(filePath))
{
}

bool NewSealSnapshot::save(const SealDocument &document, QString *error)
{
    return saveParameterFile(document, m_filePath, error);
}

bool NewSealSnapshot::load(SealDocument &document, QString *error) const
{
    return loadParameterFile(m_filePath, document, error);
}

} // namespace velunor
