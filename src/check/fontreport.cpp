/*
 * Lists the faces named by the top, bottom and centre texts that would be drawn with another
 * family. Each distinct face name is checked once, in the order characters first name it. Symbol
 * faces are skipped. For each remaining face, drawnInstead gives the family that stands in for it,
 * and each non-empty answer becomes a "face → family" line.
 */
#include "check/fontreport.h"

#include "document/sealdocument.h"
#include "text/sealfonts.h"

#include <QFont>
#include <QFontInfo>
#include <QSet>

namespace velunor {

namespace {

// The family drawn for a face that is not installed: its metric twin, or Qt's own choice.
QString drawnInstead(const QString &face)
{
    const QString resolved = resolveFamily(face);
    // A resolved family under a different name (case ignored) is reported first.
    if (resolved.compare(face, Qt::CaseInsensitive) != 0)
        return resolved;
    // Empty means the face is drawn as itself: its canonical name matches and it has a glyph for
    // 'A'.
    if (canonicalFaceName(face).compare(face, Qt::CaseInsensitive) == 0 && familyHasGlyph(face, U'A'))
        return {};
    // Otherwise Qt's own font matching decides; if it returns the same name, nothing is reported.
    const QString fallback = QFontInfo(QFont(face)).family();
    return fallback.compare(face, Qt::CaseInsensitive) == 0 ? QString() : fallback;
}

} // namespace

QStringList fontSubstitutions(const SealDocument &doc)
{
    QStringList found;
    QSet<QString> seen;
    for (const RichText *text : {&doc.topText, &doc.bottomText, &doc.centreText}) {
        for (int line = 0; line < text->lineCount(); ++line) {
            for (const RichChar &c : text->lineChars(line)) {
                const QString face = c.fontName.trimmed();
                // Names are remembered in lower case, so "Arial" and "arial" are reported once;
                // blank names are skipped.
                if (face.isEmpty() || seen.contains(face.toLower()))
                    continue;
                seen.insert(face.toLower());
                // The symbol faces come with the program's own stand-ins.
                if (symbolFaceOf(face) != SymbolFace::None)
                    continue;
                const QString instead = drawnInstead(face);
                if (!instead.isEmpty())
                    found << face + QStringLiteral(" → ") + instead;
            }
        }
    }
    return found;
}

} // namespace velunor
