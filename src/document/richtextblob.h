#pragma once
// The editors' rich text as the design file stores it: a complete RTF document per editor.

#include "text/richtext.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace velunor {

QByteArray richTextToBlob(const RichText &text);

// Nothing when the bytes are not an RTF document this program reads; *error says why.
std::optional<RichText> richTextFromBlob(const QByteArray &blob, QString *error);

} // namespace velunor
