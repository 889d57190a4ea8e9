#include "render/starkinds.h"

#include <array>

namespace velunor {

namespace {
constexpr std::array<StarKindGlyph, StarKindCount> Table{{
    {"Symbol", 0x2A},
    {"Wingdings", 0xAB},
    {"Arial", 0x2A},
    {"Times New Roman", 0x2A},
    {"Arial", 0x95},
    {"Webdings", 0x6E},
    {"wingdings", 0x4E},
    {"wingdings", 0x59},
    {"wingdings", 0xA9},
    {"wingdings", 0xAA},
    {"wingdings", 0xAC},
    {"wingdings", 0xAD},
    {"wingdings", 0xAE},
    {"wingdings", 0xB2},
    {"wingdings", 0xB5},
    {"wingdings", 0xB6},
    {"Webdings", 0x3D},
}};

bool isSymbolFont(const char *name)
{
    const QString n = QString::fromLatin1(name);
    return n.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
           n.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0 ||
           n.compare(QLatin1String("Webdings"), Qt::CaseInsensitive) == 0;
}
} // namespace

StarKindGlyph starKindGlyph(int kind)
{
    if (kind < 1 || kind > StarKindCount)
        kind = 1;
    return Table[size_t(kind - 1)];
}

QString starKindText(int kind)
{
    const StarKindGlyph g = starKindGlyph(kind);
    // Symbol fonts are addressed by the byte itself; the text fonts read it as code page 1251,
    // where 0x95 is the bullet.
    if (!isSymbolFont(g.fontName) && g.code == 0x95)
        return QString(QChar(0x2022));
    return QString(QChar(char16_t(g.code)));
}

} // namespace velunor
