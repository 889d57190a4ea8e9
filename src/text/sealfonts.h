#pragma once
// The faces a seal is drawn with, on a system without the classic Windows fonts.
//
// "Arial", "Times New Roman" and "Courier New" resolve to their metric twins (Liberation Sans,
// Liberation Serif, Liberation Mono). "Symbol", "Wingdings" and "Webdings" come from the free
// look-alikes shipped with fonts-wine, which lie outside fontconfig's folders and are registered
// by ensureSealFonts(). Those look-alikes lack many symbols, so a symbol-face character whose
// glyph the face lacks is drawn as its Unicode equivalent from a face that has it (Symbola,
// DejaVu Sans). Face names are compared without regard to case. Which files stand behind the
// twins' and stand-ins' family names is settled before the application starts
// (declaredfaces.h).

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velunor {

// Makes the seal's faces available to Qt: registers the symbol faces fontconfig does not list
// and adds substitutions for the Windows face names. Idempotent and cheap after the first call;
// needs a QGuiApplication. Returns the faces still missing afterwards (empty when all is well).
QStringList ensureSealFonts();

enum class SymbolFace { None, Symbol, Wingdings, Webdings };

// Which symbol face a face name denotes (case ignored).
SymbolFace symbolFaceOf(const QString &face);

// The symbol-font code a character stands for in a symbol face: U+F020..U+F0FF give their low
// byte, other characters their code page 1251 byte (the code the character was typed as), or
// their Latin-1 value. Characters with none of these have no code.
std::optional<uint8_t> symbolCodeOf(QChar ch);

// The Unicode character a symbol-font code means (the published encoding of Symbol, the
// Unicode 7.0 correspondence of Wingdings and Webdings), or 0 for a code that has none.
char32_t symbolCodeToUnicode(SymbolFace face, uint8_t code);

// The installed family name matching face without regard to case ("wingdings" → "Wingdings");
// the name itself when nothing matches.
QString canonicalFaceName(const QString &face);

// The family Qt should draw a face with: the face itself when installed, else its metric twin
// when that is installed, else the face name unchanged (Qt then falls back as it sees fit).
QString resolveFamily(const QString &face);

// What to draw for one character of a face: the family and the text (one character, possibly a
// surrogate pair).
struct ResolvedGlyph {
    QString family;
    QString text;
    bool standIn = false; // drawn from a stand-in face as the code's Unicode equivalent

    bool operator==(const ResolvedGlyph &) const = default;
};

// Resolves (face, charset, character). A symbol-face character is drawn from the face when the
// face has the code's own glyph, otherwise as its Unicode equivalent from a face that has that;
// when none has it the text is empty and nothing is drawn. The character set is accepted for
// completeness: the face name alone decides.
ResolvedGlyph resolveGlyph(const QString &face, uint8_t charset, QChar ch);

// Does the family (exactly that family, not a fallback) exist and have a glyph for ucs4?
bool familyHasGlyph(const QString &family, char32_t ucs4);

} // namespace velunor
