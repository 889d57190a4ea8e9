/*
 * Wraps the RTF codec: rich text becomes bytes through writeRtf and comes back through readRtf.
 */
#include "document/richtextblob.h"

#include "text/rtfcodec.h"

namespace velunor {

QByteArray richTextToBlob(const RichText &text)
{
    return writeRtf(text);
}

std::optional<RichText> richTextFromBlob(const QByteArray &blob, QString *error)
{
    return readRtf(blob, error);
}

} // namespace velunor
