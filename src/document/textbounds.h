#pragma once
// The bounds every text of a design keeps (rtfcodec.h: characters of a line and of a text,
// changes of format), held by whatever draws, checks or exports a design that did not come from
// a file: texts typed, filled in from a table or built in code. A design file beyond them does
// not load.

#include <QString>

namespace velunor {

struct SealDocument;

// Why the design's texts are beyond the bounds, with the text named ("текст «Верхние строки»:
// Слишком длинный текст в строке 3: 2500 знаков, больше допустимых 2000"); empty when within.
QString designTextProblem(const SealDocument &doc);

} // namespace velunor
