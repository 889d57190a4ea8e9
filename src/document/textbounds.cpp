/*
 * Checks the top, bottom and centre texts in that order against the codec's bounds and returns
 * only the first problem, prefixed with that text's name.
 */
#include "document/textbounds.h"

#include "document/sealdocument.h"
#include "text/rtfcodec.h"

namespace velunor {

QString designTextProblem(const SealDocument &doc)
{
    // Named as the design file names them.
    const std::pair<const RichText *, QString> texts[] = {
        {&doc.topText, QStringLiteral("текст «Верхние строки»")},
        {&doc.bottomText, QStringLiteral("текст «Нижние строки»")},
        {&doc.centreText, QStringLiteral("текст в центре")},
    };
    // A later text's problem shows only once the earlier texts pass.
    for (const auto &[text, name] : texts) {
        if (const QString problem = richTextBoundProblem(*text); !problem.isEmpty())
            return name + QStringLiteral(": ") + problem;
    }
    return {};
}

} // namespace velunor
