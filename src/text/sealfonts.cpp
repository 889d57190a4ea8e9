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
#include <algorithm>
#include <array>
#include <vector>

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

// How a face's own character map reaches the glyph of a symbol code.
struct CodeMap {
    bool symbolMap = false;          // a Windows symbol map: code c lies at U+F000 + c
    std::vector<quint32> byteGlyphs; // a Macintosh byte map: the glyph of each code, 0 = none
};

// Reads the sub-tables of the face's 'cmap' table that say where a symbol code's glyph lies.
CodeMap readCodeMap(const QRawFont &raw)
{
    CodeMap map;
    const QByteArray cmap = raw.fontTable("cmap");
    auto u16 = [&](qint64 at) -> qint64 {
        return at >= 0 && at + 2 <= cmap.size() ? qint64(uchar(cmap[at])) << 8 | uchar(cmap[at + 1]) : -1;
    };
    auto u32 = [&](qint64 at) -> qint64 {
        const qint64 high = u16(at), low = u16(at + 2);
        return high < 0 || low < 0 ? -1 : high << 16 | low;
    };
    const qint64 count = u16(2);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 record = 4 + 8 * i;
        const qint64 platform = u16(record), encoding = u16(record + 2), offset = u32(record + 4);
        if (platform == 3 && encoding == 0)
            map.symbolMap = true;
        if (platform != 1 || encoding != 0 || offset < 0 || !map.byteGlyphs.empty())
            continue;
        const qint64 format = u16(offset);
        if (format == 0 && offset + 6 + 256 <= cmap.size()) {
            for (int c = 0; c < 256; ++c)
                map.byteGlyphs.push_back(uchar(cmap[offset + 6 + c]));
        } else if (format == 6) {
            const qint64 first = u16(offset + 6), entries = u16(offset + 8);
            map.byteGlyphs.assign(256, 0);
            for (qint64 k = 0; k < entries && first >= 0 && first + k < 256; ++k)
                map.byteGlyphs[size_t(first + k)] = quint32(std::max<qint64>(u16(offset + 10 + 2 * k), 0));
        }
    }
    return map;
}

QString textOf(char32_t ucs4)
{
    return QString::fromUcs4(&ucs4, 1);
}

// Mac Roman, codes 0x80..0xFF: faces converted from the Macintosh list a byte-encoded face's
// codes under these characters in their Unicode map.
constexpr char16_t MacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

// Font look-ups are slow and the installed fonts only change when ensureSealFonts() registers
// the symbol faces, so the answers are kept for the whole run.
struct FontCatalogue {
    QMutex mutex;
    bool registered = false;
    bool familiesLoaded = false;
    QHash<QString, QString> familiesByLowerName;
    QHash<QString, QRawFont> rawFonts;
    QHash<QString, CodeMap> codeMaps;
    QHash<QString, ResolvedGlyph> glyphs; // key: lower-case face + '\n' + character

    void reloadFamilies()
    {
        familiesByLowerName.clear();
        rawFonts.clear();
        codeMaps.clear();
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

    // The text that draws symbol code `code` with the face's own glyph for it, if the face has
    // one. unicode is what the code means.
    std::optional<QString> ownGlyphText(const QString &family, uint8_t code, char32_t unicode)
    {
        const QRawFont &raw = rawFont(family);
        if (!raw.isValid())
            return std::nullopt;
        auto it = codeMaps.find(family);
        if (it == codeMaps.end())
            it = codeMaps.insert(family, readCodeMap(raw));
        if (it->symbolMap) {
            // Qt reaches U+F000 + code for the code itself.
            if (raw.supportsCharacter(0xF000u + code))
                return QString(QChar(char16_t(code)));
            return std::nullopt;
        }
        if (!it->byteGlyphs.empty()) {
            // The glyph the code names is known; its Unicode map may hold it under the code's
            // character, under the code itself or, in a face converted from the Macintosh, under
            // the code's Mac Roman letter, and may hold other glyphs under the others.
            const quint32 glyph = it->byteGlyphs[code];
            if (glyph == 0)
                return std::nullopt;
            const QString macRoman = code >= 0x80 ? QString(QChar(MacRomanHigh[code - 0x80])) : QString();
            for (const QString &text : {textOf(unicode), QString(QChar(char16_t(code))), macRoman}) {
                const QList<quint32> found = text.isEmpty() ? QList<quint32>() : raw.glyphIndexesForString(text);
                if (found.size() == 1 && found.front() == glyph)
                    return text;
            }
            return std::nullopt;
        }
        if (raw.supportsCharacter(uint(unicode)))
            return textOf(unicode);
        return std::nullopt;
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

ResolvedGlyph resolveSymbolGlyph(FontCatalogue &cat, SymbolFace kind, const QString &face, QChar ch)
{
    const QString family = resolveFamilyLocked(cat, face);
    const std::optional<uint8_t> code = symbolCodeOf(ch);
    if (!code) // already an ordinary Unicode character
        return {family, QString(ch), false};
    const char32_t unicode = symbolCodeToUnicode(kind, *code);
    // A code with no character draws nothing, rather than a box or whatever placeholder a face
    // keeps there.
    if (unicode == 0)
        return {family, QString(), false};
    if (std::optional<QString> own = cat.ownGlyphText(family, *code, unicode))
        return {family, *own, false};
    for (const char *standIn : StandInFamilies) {
        const QString candidate = QLatin1String(standIn);
        if (cat.hasGlyph(candidate, unicode))
            return {cat.canonical(candidate), textOf(unicode), true};
    }
    // No face has it: nothing is drawn, rather than the empty box of a missing glyph.
    return {family, QString(), false};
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
        if (resolveFamilyLocked(cat, QLatin1String(t.windowsName)) == QLatin1String(t.windowsName) &&
            !cat.hasFamily(QLatin1String(t.windowsName)))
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
