#include "check/fontreport.h"
#include "document/sealdocument.h"

#include <gtest/gtest.h>

using namespace velunor;

namespace {

RichText inFace(const QString &text, const QString &face)
{
    RichText rich;
    CharStyle style;
    style.fontName = face;
    rich.clear(style);
    rich.append(text, style);
    return rich;
}

// The tests see the fonts of the declared packages only: Liberation and DejaVu, not the Windows
// faces designs usually name.
TEST(FontReport, NamesTheFacesDrawnWithAnotherFaceOnce)
{
    struct Case {
        const char *face;
        QStringList expected;
    };
    const Case cases[] = {
        {"Arial", {QStringLiteral("Arial → Liberation Sans")}},
        {"Times New Roman", {QStringLiteral("Times New Roman → Liberation Serif")}},
        {"Liberation Sans", {}},
        {"DejaVu Sans", {}},
        {"Wingdings", {}}, // the program's own stand-ins draw the symbol faces
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.face);
        SealDocument doc;
        doc.topText = inFace(QStringLiteral("ОБЩЕСТВО\nРАССВЕТ"), QString::fromUtf8(c.face));
        doc.bottomText = inFace(QStringLiteral("ИНН"), QString::fromUtf8(c.face));
        doc.centreText = inFace(QStringLiteral("ПЕЧАТЬ"), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(fontSubstitutions(doc), c.expected);
    }
}

} // namespace
