#pragma once
// The design file ("*.v80"): the whole document as one binary image with no signature, read
// and written by one walk over the document. Loading decodes into a copy and replaces the
// caller's document only when the whole file decoded; saving replaces the old file only once
// the new one is completely written.

#include "document/sealdocument.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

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

// How the numbers of a decoded design meet their ranges (fieldranges.h).
enum class RangeCheck {
    // A number outside its range refuses the design, or is brought into range with a warning.
    Enforce,
    // Every number is kept as stored; each one outside its range is a warning. For the tools
    // that look into a file or copy it as it is (dump, copy).
    Report,
};

// Decodes a file image. On failure the document is unchanged and *error names the damaged
// part and what is wrong with it, or the number outside its range with the range. *warnings
// gets one message per number brought into range (or, with RangeCheck::Report, outside it).
bool readParameters(const QByteArray &data, SealDocument &doc, QString *error = nullptr,
                    QStringList *warnings = nullptr, RangeCheck check = RangeCheck::Enforce);
bool readParameters(QIODevice &in, SealDocument &doc, QString *error = nullptr, QStringList *warnings = nullptr,
                    RangeCheck check = RangeCheck::Enforce);

// File versions of the above; messages are ready to show and name the file.
bool saveParameterFile(const SealDocument &doc, const QString &path, QString *error = nullptr);
bool loadParameterFile(const QString &path, SealDocument &doc, QString *error = nullptr,
                       QStringList *warnings = nullptr, RangeCheck check = RangeCheck::Enforce);

} // namespace velunor
