#include "text/codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <unordered_map>

namespace velunor {

namespace {

const iconv_t InvalidIconv = reinterpret_cast<iconv_t>(-1);

QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 10000:
        return QByteArrayLiteral("MACINTOSH");
    case 1361:
        return QByteArrayLiteral("JOHAB");
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// Single-byte Windows, DOS and Mac code pages keep ASCII as is, which lets plain text skip iconv.
bool keepsAscii(int codePage)
{
    return (codePage >= 1250 && codePage <= 1258) || codePage == 874 || codePage == 866 || codePage == 437 ||
           codePage == 850 || codePage == 10000;
}

} // namespace

CodePage::CodePage(int number, void *toUnicode, void *fromUnicode)
    : m_number(number), m_asciiCompatible(keepsAscii(number)), m_toUnicode(toUnicode), m_fromUnicode(fromUnicode)
{
}

CodePage::~CodePage()
{
    iconv_close(static_cast<iconv_t>(m_toUnicode));
    iconv_close(static_cast<iconv_t>(m_fromUnicode));
}

CodePage *CodePage::get(int codePage)
{
    thread_local std::unordered_map<int, std::unique_ptr<CodePage>> cache;
    auto it = cache.find(codePage);
    if (it != cache.end())
        return it->second.get();

    std::unique_ptr<CodePage> cp;
    if (codePage > 0 && codePage < 65536) {
        const QByteArray name = iconvName(codePage);
        iconv_t to = iconv_open("UTF-8", name.constData());
        iconv_t from = to == InvalidIconv ? InvalidIconv : iconv_open(name.constData(), "UTF-8");
        if (from != InvalidIconv)
            cp.reset(new CodePage(codePage, to, from));
        else if (to != InvalidIconv)
            iconv_close(to);
    }
    CodePage *result = cp.get();
    cache.emplace(codePage, std::move(cp));
    return result;
}

QString CodePage::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    if (m_asciiCompatible) {
        bool ascii = true;
        for (char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii)
            return QString::fromLatin1(bytes);
    }

    iconv_t cd = static_cast<iconv_t>(m_toUnicode);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // One input byte never gives more than one BMP character, three UTF-8 bytes; keep some slack
    // for the converters that emit a base letter and a combining mark.
    QByteArray utf8(bytes.size() * 6 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *out = utf8.data();
    size_t outLeft = size_t(utf8.size());
    static const char replacement[] = "\xEF\xBF\xBD";
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG || outLeft < 3)
            break; // cannot happen with the slack above; stop rather than loop
        // Undefined byte (EILSEQ) or a lead byte cut off at the end (EINVAL): mark it, go on.
        memcpy(out, replacement, 3);
        out += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    utf8.truncate(out - utf8.data());
    return QString::fromUtf8(utf8);
}

bool CodePage::encode(QStringView ch, QByteArray &out)
{
    if (ch.isEmpty())
        return false;
    if (m_asciiCompatible && ch.size() == 1 && ch[0].unicode() < 0x80) {
        out.append(char(ch[0].unicode()));
        return true;
    }
    QByteArray utf8 = ch.toUtf8();
    char buffer[16];
    iconv_t cd = static_cast<iconv_t>(m_fromUnicode);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char *o = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1))
        return false;
    if (iconv(cd, nullptr, nullptr, &o, &outLeft) == size_t(-1))
        return false;
    const QByteArrayView bytes(buffer, o - buffer);
    // Some converters substitute a look-alike; only bytes that read back unchanged count.
    if (bytes.isEmpty() || decode(bytes) != ch)
        return false;
    out.append(bytes);
    return true;
}

} // namespace velunor
