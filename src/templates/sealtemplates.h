#pragma once
// Ready-made designs ("Создать по образцу…"): round, oval, triangular and rectangular seals and
// stamps built in code, each meant to pass the design check under the rule set of the material
// it is made for.

#include "document/sealdocument.h"

#include <QList>
#include <QString>
#include <optional>

namespace velunor {

struct SealTemplate {
    QString name;  // the command line's name ("round")
    QString title; // as the gallery shows it
    SealDocument (*build)();
    // The rule set of its material (see rulesByKey()): the design passes the check under it.
    QString rulesKey = QStringLiteral("rubber");
};

const QList<SealTemplate> &sealTemplates();

// The design of the template called name, or nothing for an unknown name.
std::optional<SealDocument> buildTemplate(const QString &name);

} // namespace velunor
