#pragma once
// Every stored field of a document as readable JSON, in the document's own names and order:
// ring lines and centre-picture slots as arrays, pictures as "width × height × bits", rich
// texts as plain text with their formatting runs.

#include "document/sealdocument.h"

#include <QByteArray>

namespace velunor {

QByteArray documentToJson(const SealDocument &doc);

} // namespace velunor
