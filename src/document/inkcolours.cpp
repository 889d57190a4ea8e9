#include "document/inkcolours.h"

#include "document/sealdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace velunor {

namespace {

constexpr uint32_t PaperWhite = 0xFFFFFF;

uint32_t inkOrPaper(uint32_t current, uint32_t ink)
{
    return (current & 0xFFFFFF) == PaperWhite ? current : ink;
}

// Text runs with a chosen colour take the ink; automatic ones already follow it.
void recolourText(RichText &text, uint32_t ink)
{
    QTextDocument &doc = text.document();
    const QColor colour(int(ink & 0xFF), int((ink >> 8) & 0xFF), int((ink >> 16) & 0xFF));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().color() == Qt::white)
                continue;
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat recoloured;
            recoloured.setForeground(colour);
            cursor.mergeCharFormat(recoloured);
        }
    }
}

} // namespace

const std::vector<InkPreset> &inkPresets()
{
    static const std::vector<InkPreset> presets = {
        {QStringLiteral("синий"), 0xB43C1E},
        {QStringLiteral("фиолетовый"), 0x96286E},
        {QStringLiteral("красный"), 0x2A1ECC},
        {QStringLiteral("чёрный"), Black},
    };
    return presets;
}

void recolourInks(SealDocument &doc, uint32_t colour)
{
    colour &= 0xFFFFFF;
    doc.inkColor = colour;
    // 0 means "the ink colour" for the frame, a picture and an underline, and stays so.
    auto recolour = [colour](uint32_t &c) { c = c == 0 ? 0 : inkOrPaper(c, colour); };
    recolour(doc.frameColor);
    for (uint32_t &c : doc.pictureColor)
        recolour(c);
    for (RingLineParams &line : doc.ringLines)
        recolour(line.underlineColor);
    for (RichText *text : {&doc.topText, &doc.bottomText, &doc.centreText})
        recolourText(*text, colour);
}

} // namespace velunor
