#pragma once
// Which faces a design names that this system draws with another face: the check names them, so
// a stamp maker knows the letters they see are not the ones the design asked for.

#include <QStringList>

namespace velunor {

struct SealDocument;

// "Arial → Liberation Sans" for each face of the ring and centre texts that is not installed,
// in the order the texts name them, each once.
QStringList fontSubstitutions(const SealDocument &doc);

} // namespace velunor
