#pragma once
// Windows code-page bytes to and from Unicode, through the C library's iconv.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velunor {

class CodePage {
public:
    // The converter of a code page (1251, 932, 10000 ...), cached per thread; nullptr when the
    // C library has no converter for it.
    static CodePage *get(int codePage);

    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    int number() const { return m_number; }

    // Bytes to text; a byte sequence the code page does not define becomes U+FFFD.
    QString decode(QByteArrayView bytes);

    // Appends the bytes of one character (a surrogate pair counts as one) to out. Returns false,
    // leaving out alone, when the code page has no bytes that read back as exactly this character.
    bool encode(QStringView ch, QByteArray &out);

private:
    CodePage(int number, void *toUnicode, void *fromUnicode);

    int m_number;
    bool m_asciiCompatible;
    void *m_toUnicode;   // iconv_t
    void *m_fromUnicode; // iconv_t
};

} // namespace velunor
