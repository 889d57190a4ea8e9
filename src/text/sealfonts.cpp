#include "text/sealfonts.h"

#include "text/codepage1251.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <QStandardPaths>

#include <array>

namespace velunor {

namespace {

struct MetricTwin {
    const char *windowsName;
    const char *twin;
};
constexpr std::array<MetricTwin, 3> MetricTwins = {{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

struct SymbolFontFile {
    const char *family;
    const char *file;
};
// The look-alikes of fonts-wine, in a folder fontconfig does not scan.
constexpr std::array<SymbolFontFile, 3> SymbolFontFiles = {{
    {"Symbol", "symbol.ttf"},
    {"Wingdings", "wingding.ttf"},
    {"Webdings", "webdings.ttf"},
}};
constexpr const char *WineFontFolder = "/usr/share/wine/fonts/";

// Faces that stand in for symbols the symbol faces lack, best first.
constexpr std::array<const char *, 2> StandInFamilies = {"Symbola", "DejaVu Sans"};

// Font look-ups are slow and the installed fonts only change when ensureSealFonts() registers
// the symbol faces, so the answers are kept for the whole run.
struct FontCatalogue {
    QMutex mutex;
    bool registered = false;
    bool familiesLoaded = false;
    QHash<QString, QString> familiesByLowerName;
    QHash<QString, QRawFont> rawFonts;
    QHash<QString, ResolvedGlyph> glyphs;  // key: lower-case face + '\n' + character

    void reloadFamilies()
    {
        familiesByLowerName.clear();
        rawFonts.clear();
        glyphs.clear();
        for (const QString &family : QFontDatabase::families())
            familiesByLowerName.insert(family.toLower(), family);
        familiesLoaded = true;
    }

    const QHash<QString, QString> &families()
    {
        if (!familiesLoaded)
            reloadFamilies();
        return familiesByLowerName;
    }

    bool hasFamily(const QString &family) { return families().contains(family.toLower()); }

    QString canonical(const QString &face) { return families().value(face.toLower(), face); }

    // The raw font of exactly this family, or a null raw font when it is not installed.
    const QRawFont &rawFont(const QString &family)
    {
        auto it = rawFonts.find(family);
        if (it == rawFonts.end()) {
            QRawFont raw;
            if (hasFamily(family)) {
                QFont font(family);
                font.setPixelSize(64);
                font.setStyleStrategy(QFont::NoFontMerging);
                raw = QRawFont::fromFont(font);
                if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
                    raw = QRawFont();
            }
            it = rawFonts.insert(family, raw);
        }
        return *it;
    }

    bool hasGlyph(const QString &family, char32_t ucs4)
    {
        const QRawFont &raw = rawFont(family);
        return raw.isValid() && raw.supportsCharacter(uint(ucs4));
    }
};

FontCatalogue &catalogue()
{
    static FontCatalogue instance;
    return instance;
}

QString windowsTwin(const QString &face)
{
    for (const MetricTwin &t : MetricTwins) {
        if (face.compare(QLatin1String(t.windowsName), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.twin);
    }
    return {};
}

QString resolveFamilyLocked(FontCatalogue &cat, const QString &face)
{
    if (cat.hasFamily(face))
        return cat.canonical(face);
    const QString twin = windowsTwin(face);
    if (!twin.isEmpty() && cat.hasFamily(twin))
        return cat.canonical(twin);
    return face;
}

QString textOf(char32_t ucs4)
{
    return QString::fromUcs4(&ucs4, 1);
}

ResolvedGlyph resolveSymbolGlyph(FontCatalogue &cat, SymbolFace kind, const QString &face, QChar ch)
{
    const QString family = resolveFamilyLocked(cat, face);
    const std::optional<uint8_t> code = symbolCodeOf(ch);
    if (!code)  // already an ordinary Unicode character
        return {family, QString(ch), false};
    // Qt maps codes 0x20..0xFF onto a symbol font's U+F0xx character map by itself.
    if (cat.hasGlyph(family, *code))
        return {family, QString(QChar(char16_t(*code))), false};
    const char32_t unicode = symbolCodeToUnicode(kind, *code);
    if (unicode == 0)
        return {family, QString(QChar(char16_t(*code))), false};
    for (const char *standIn : StandInFamilies) {
        const QString candidate = QLatin1String(standIn);
        if (cat.hasGlyph(candidate, unicode))
            return {cat.canonical(candidate), textOf(unicode), true};
    }
    return {QLatin1String(StandInFamilies[0]), textOf(unicode), true};
}

} // namespace

QStringList ensureSealFonts()
{
    FontCatalogue &cat = catalogue();
    QMutexLocker lock(&cat.mutex);
    QStringList missing;
    if (!QGuiApplication::instance()) {
        for (const SymbolFontFile &f : SymbolFontFiles)
            missing << QLatin1String(f.family);
        return missing;
    }
    if (!cat.registered) {
        cat.registered = true;
        bool added = false;
        for (const SymbolFontFile &f : SymbolFontFiles) {
            if (cat.hasFamily(QLatin1String(f.family)))
                continue;
            const QString relative = QLatin1String("wine/fonts/") + QLatin1String(f.file);
            QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
            if (path.isEmpty() && QFile::exists(QLatin1String(WineFontFolder) + QLatin1String(f.file)))
                path = QLatin1String(WineFontFolder) + QLatin1String(f.file);
            if (!path.isEmpty() && QFontDatabase::addApplicationFont(path) >= 0)
                added = true;
        }
        if (added)
            cat.reloadFamilies();
        // fontconfig usually aliases these already; Qt's own matching then agrees with ours.
        for (const MetricTwin &t : MetricTwins) {
            const QString name = QLatin1String(t.windowsName);
            const QString twin = QLatin1String(t.twin);
            if (!cat.hasFamily(name) && cat.hasFamily(twin) && !QFont::substitutes(name).contains(twin))
                QFont::insertSubstitution(name, twin);
        }
    }
    for (const SymbolFontFile &f : SymbolFontFiles) {
        if (!cat.hasFamily(QLatin1String(f.family)))
            missing << QLatin1String(f.family);
    }
    for (const MetricTwin &t : MetricTwins) {
        if (resolveFamilyLocked(cat, QLatin1String(t.windowsName)) == QLatin1String(t.windowsName)
            && !cat.hasFamily(QLatin1String(t.windowsName)))
            missing << QLatin1String(t.windowsName);
    }
    if (!cat.hasFamily(QLatin1String(StandInFamilies[0])))
        missing << QLatin1String(StandInFamilies[0]);
    return missing;
}

SymbolFace symbolFaceOf(const QString &face)
{
    const QString f = face.trimmed();
    if (f.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolFace::Symbol;
    if (f.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return SymbolFace::Wingdings;
    if (f.compare(QLatin1String("Webdings"), Qt::CaseInsensitive) == 0)
        return SymbolFace::Webdings;
    return SymbolFace::None;
}

std::optional<uint8_t> symbolCodeOf(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= 0xF020 && u <= 0xF0FF)
        return uint8_t(u & 0xFF);
    if (const std::optional<uint8_t> byte = encodeCp1251(ch))
        return byte;
    if (u < 0x100)
        return uint8_t(u);
    return std::nullopt;
}

char32_t symbolCodeToUnicode(SymbolFace face, uint8_t code)
{
    struct Entry {
        uint8_t code;
        char32_t unicode;
    };
    // The Unicode mappings of the symbol faces, for the codes the seal uses: every decoration
    // kind, the round and square bullets next to them, and the Symbol face's letters and signs.
    static constexpr Entry Wingdings[] = {
        {0x4E, 0x2620}, {0x59, 0x2721}, {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1},
        {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x2B25}, {0x9E, 0x00B7}, {0x9F, 0x2022},
        {0xA0, 0x25AA}, {0xA1, 0x26AA}, {0xA4, 0x25C9}, {0xA5, 0x25CE}, {0xA7, 0x25AA},
        {0xA8, 0x25FB}, {0xA9, 0x1F7C2}, {0xAA, 0x2726}, {0xAB, 0x2605}, {0xAC, 0x2736},
        {0xAD, 0x2734}, {0xAE, 0x2739}, {0xAF, 0x2735}, {0xB1, 0x2316}, {0xB2, 0x27E1},
        {0xB3, 0x2311}, {0xB5, 0x272A}, {0xB6, 0x2730},
    };
    static constexpr Entry Webdings[] = {
        {0x3D, 0x23FA}, {0x63, 0x25A1}, {0x67, 0x25A0}, {0x6E, 0x26AB}, {0x98, 0x272F},
    };
    static constexpr Entry SymbolSigns[] = {
        {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212},
        {0x40, 0x2245}, {0x5C, 0x2234}, {0x5E, 0x22A5}, {0x7E, 0x223C}, {0xA3, 0x2264},
        {0xA5, 0x221E}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB3, 0x2265}, {0xB4, 0x00D7},
        {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248},
        {0xD6, 0x221A},
    };
    // Symbol's letters A..Z and a..z are the Greek alphabet in this order.
    static constexpr char16_t SymbolUpper[26] = {
        0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399, 0x3D1, 0x39A, 0x39B, 0x39C,
        0x39D, 0x39F, 0x3A0, 0x398, 0x3A1, 0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396,
    };
    static constexpr char16_t SymbolLower[26] = {
        0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9, 0x3D5, 0x3BA, 0x3BB, 0x3BC,
        0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1, 0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6,
    };
    auto find = [code](const auto &table) -> char32_t {
        for (const Entry &e : table) {
            if (e.code == code)
                return e.unicode;
        }
        return 0;
    };
    switch (face) {
    case SymbolFace::Wingdings:
        return find(Wingdings);
    case SymbolFace::Webdings:
        return find(Webdings);
    case SymbolFace::Symbol:
        if (code >= 'A' && code <= 'Z')
            return SymbolUpper[code - 'A'];
        if (code >= 'a' && code <= 'z')
            return SymbolLower[code - 'a'];
        if (const char32_t sign = find(SymbolSigns))
            return sign;
        if (code >= 0x20 && code < 0x7F && code != 0x60)  // digits and punctuation as in ASCII
            return code;
        return 0;
    case SymbolFace::None:
        break;
    }
    return 0;
}

QString canonicalFaceName(const QString &face)
{
    FontCatalogue &cat = catalogue();
    QMutexLocker lock(&cat.mutex);
    return cat.canonical(face);
}

QString resolveFamily(const QString &face)
{
    FontCatalogue &cat = catalogue();
    QMutexLocker lock(&cat.mutex);
    return resolveFamilyLocked(cat, face);
}

ResolvedGlyph resolveGlyph(const QString &face, uint8_t charset, QChar ch)
{
    Q_UNUSED(charset);
    FontCatalogue &cat = catalogue();
    QMutexLocker lock(&cat.mutex);
    const QString key = face.toLower() + QLatin1Char('\n') + ch;
    if (auto it = cat.glyphs.constFind(key); it != cat.glyphs.constEnd())
        return *it;
    ResolvedGlyph resolved;
    const SymbolFace kind = symbolFaceOf(face);
    if (kind != SymbolFace::None)
        resolved = resolveSymbolGlyph(cat, kind, face, ch);
    else
        resolved = {resolveFamilyLocked(cat, face), QString(ch), false};
    cat.glyphs.insert(key, resolved);
    return resolved;
}

bool familyHasGlyph(const QString &family, char32_t ucs4)
{
    FontCatalogue &cat = catalogue();
    QMutexLocker lock(&cat.mutex);
    return cat.hasGlyph(family, ucs4);
}

} // namespace velunor
