#pragma once
// The design file ("*.v80"): the whole document as one binary image with no signature, read
// and written by one walk over the document. Loading decodes into a copy and replaces the
// caller's document only when the whole file decoded; saving replaces the old file only once
// the new one is completely written.

#include "document/sealdocument.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace velunor {

constexpr qint64 MaxParameterBlobBytes = 15'000'000; // one picture or rich text
constexpr int ParameterTailBytes = 4324;
constexpr int ControlTextCount = 44;
constexpr int MaxControlTextLength = 255;

// ".v80" is appended unless the name already contains it anywhere (case-sensitive).
QString withParameterExtension(const QString &name);

// The file image of a document. Empty, with the reason in *error, when the document cannot be
// stored (outline count outside 0..996, a picture or text too large for the file).
QByteArray writeParameters(const SealDocument &doc, QString *error = nullptr);

// Decodes a file image. On failure the document is unchanged and *error names the damaged
// part and what is wrong with it.
bool readParameters(const QByteArray &data, SealDocument &doc, QString *error = nullptr);
bool readParameters(QIODevice &in, SealDocument &doc, QString *error = nullptr);

// File versions of the above; messages are ready to show and name the file.
bool saveParameterFile(const SealDocument &doc, const QString &path, QString *error = nullptr);
bool loadParameterFile(const QString &path, SealDocument &doc, QString *error = nullptr);

} // namespace velunor
