#include "document/documentdump.h"

#include "document/parameterwalk.h"
#include "output/bmpwriter.h"

#include <QLocale>
#include <cmath>
#include <cstring>

namespace velunor {

namespace {

// Minimal JSON writer that keeps members in the order they are written.
class Json {
public:
    QByteArray result() const { return m_out + '\n'; }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    Json &key(const char *name)
    {
        separate();
        m_out += '"';
        m_out += name;
        m_out += "\": ";
        m_afterKey = true;
        return *this;
    }

    void value(const QString &s) { scalar(quoted(s)); }
    void value(const char *s) { value(QString::fromUtf8(s)); }
    void value(bool b) { scalar(b ? "true" : "false"); }
    void value(int v) { scalar(QByteArray::number(v)); }
    void value(uint32_t v) { scalar(QByteArray::number(v)); }
    void value(uint8_t v) { scalar(QByteArray::number(v)); }
    void value(double v)
    {
        if (std::isfinite(v))
            scalar(QByteArray::number(v, 'g', QLocale::FloatingPointShortest));
        else
            scalar(quoted(QString::number(v)));
    }
    void colour(uint32_t v) { value(QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0'))); }

    template <class Range> void array(const Range &values)
    {
        beginArray();
        m_inline = true;
        for (const auto &v : values)
            value(v);
        endArray();
        m_inline = false;
    }

private:
    static QByteArray quoted(const QString &s)
    {
        QString escaped;
        escaped.reserve(s.size() + 2);
        escaped += QLatin1Char('"');
        for (QChar ch : s) {
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
                escaped += QLatin1Char('\\') + ch;
            else if (ch == QLatin1Char('\n'))
                escaped += QLatin1String("\\n");
            else if (ch.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                escaped += ch;
        }
        escaped += QLatin1Char('"');
        return escaped.toUtf8();
    }

    void separate()
    {
        if (m_afterKey)
            return;
        if (!m_first.isEmpty() && !m_first.back())
            m_out += ',';
        if (!m_first.isEmpty()) {
            if (m_inline)
                m_out += m_first.back() ? "" : " ";
            else
                m_out += '\n' + QByteArray(2 * m_first.size(), ' ');
            m_first.back() = false;
        }
    }
    void scalar(const QByteArray &text)
    {
        separate();
        m_afterKey = false;
        m_out += text;
    }
    void open(char c)
    {
        separate();
        m_afterKey = false;
        m_out += c;
        m_first.append(true);
    }
    void close(char c)
    {
        const bool empty = m_first.back();
        m_first.removeLast();
        if (!empty && !m_inline)
            m_out += '\n' + QByteArray(2 * m_first.size(), ' ');
        m_out += c;
    }

    QByteArray m_out;
    QList<bool> m_first;
    bool m_afterKey = false;
    bool m_inline = false;
};

QString pictureSummary(const QImage &img)
{
    if (img.isNull())
        return QStringLiteral("none");
    return QStringLiteral("%1 × %2 × %3").arg(img.width()).arg(img.height()).arg(bmpBitDepth(img));
}

template <size_t N> std::array<int, N> bytesOf(const std::array<uint8_t, N> &a)
{
    std::array<int, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = a[i];
    return out;
}

// Runs of characters with the same attributes, line by line.
void writeRichText(Json &j, const RichText &text)
{
    j.beginObject();
    j.key("text").value(text.plainText());
    j.key("runs").beginArray();
    for (int line = 0; line < text.lineCount(); ++line) {
        const QList<RichChar> chars = text.lineChars(line);
        for (qsizetype start = 0; start < chars.size();) {
            const CharStyle &style = chars[start];
            qsizetype end = start + 1;
            while (end < chars.size() && static_cast<const CharStyle &>(chars[end]) == style)
                ++end;
            j.beginObject();
            j.key("line").value(line + 1);
            j.key("start").value(int(start));
            j.key("length").value(int(end - start));
            j.key("fontName").value(style.fontName);
            j.key("charset").value(style.charset);
            j.key("pointSize").value(style.pointSize);
            j.key("bold").value(style.bold);
            j.key("italic").value(style.italic);
            j.key("underline").value(style.underline);
            j.key("strikeOut").value(style.strikeOut);
            if (style.autoColor)
                j.key("color").value("auto");
            else
                j.key("color").colour(style.color);
            j.endObject();
            start = end;
        }
    }
    j.endArray();
    j.endObject();
}

void writeRingLine(Json &j, const RingLineParams &r)
{
    j.beginObject();
    j.key("starKind").value(r.starKind);
    j.key("padding1").array(bytesOf(r.padding1));
    j.key("underlineThicknessMm").value(r.underlineThicknessMm);
    j.key("underlinePictureCount").value(r.underlinePictureCount);
    j.key("underlineEven").value(r.underlineEven);
    j.key("underlinePerSide").value(r.underlinePerSide);
    j.key("padding22").array(bytesOf(r.padding22));
    j.key("charWidthPercent").value(r.charWidthPercent);
    j.key("charHeightPercent").value(r.charHeightPercent);
    j.key("linePosition").value(r.linePosition);
    j.key("padding36").array(bytesOf(r.padding36));
    j.key("topIndentMm").value(r.topIndentMm);
    j.key("bottomIndentMm").value(r.bottomIndentMm);
    j.key("underlineFromPictures").value(r.underlineFromPictures);
    j.key("inverted").value(r.inverted);
    j.key("padding58").array(bytesOf(r.padding58));
    j.key("offsetPercent").value(r.offsetPercent);
    j.key("underlineColor").colour(r.underlineColor);
    j.key("padding68").array(bytesOf(r.padding68));
    j.endObject();
}

// The third visitor of the stored-field walk: every item under its field name, the elements of
// an array field gathered into one JSON array.
class JsonVisitor {
public:
    explicit JsonVisitor(Json &j) : m_j(j) {}

    void section(const QString &) {}

    void outline(FieldName f, int32_t count, const OutlineTable &nodes)
    {
        if (!begin({"outlineNodeCount"}))
            return;
        m_j.value(count);
        if (!begin(f))
            return;
        m_j.beginArray();
        const int lastNode = qBound(-1, count + 4, OutlineTableSize - 1);
        for (int i = 0; i <= lastNode; ++i) {
            const OutlineNode &n = nodes[size_t(i)];
            m_j.array(std::array<double, 4>{n.x1Mm, n.y1Mm, n.x2Mm, n.y2Mm});
        }
        m_j.endArray();
    }
    void picture(FieldName f, const QImage &image)
    {
        if (begin(f))
            m_j.value(pictureSummary(image));
    }
    void richText(FieldName f, const RichText &text)
    {
        if (begin(f))
            writeRichText(m_j, text);
    }
    void ringLine(FieldName f, const RingLineParams &r)
    {
        if (begin(f))
            writeRingLine(m_j, r);
    }
    void colour(FieldName f, uint32_t v)
    {
        if (begin(f))
            m_j.colour(v);
    }
    void text(FieldName f, const QString &v) { scalar(f, v); }
    void flag(FieldName f, bool v) { scalar(f, v); }
    void flag(FieldName f, uint8_t v) { scalar(f, v); }
    void raw8(FieldName f, uint8_t v) { scalar(f, v); }
    void byteIn4(FieldName f, uint8_t v) { scalar(f, v); }
    void i32(FieldName f, int32_t v) { scalar(f, int(v)); }
    void u32(FieldName f, uint32_t v) { scalar(f, v); }
    void f64(FieldName f, double v) { scalar(f, v); }
    void stepper(FieldName f, int32_t v) { scalar(f, int(v)); }

    void finish() { closeArray(); }

private:
    template <class T> void scalar(FieldName f, const T &v)
    {
        if (begin(f))
            m_j.value(v);
    }

    // Writes the key of a plain field, or opens the array of an element's field. False for a
    // field stored twice in a row (its second copy is the same field).
    bool begin(FieldName f)
    {
        const bool sameArray = m_array && f.index >= 0 && std::strcmp(m_array, f.name) == 0;
        if (sameArray && f.index == m_lastIndex)
            return false;
        if (!sameArray) {
            closeArray();
            m_j.key(f.name);
            if (f.index >= 0) {
                m_j.beginArray();
                m_array = f.name;
            }
        }
        m_lastIndex = f.index;
        return true;
    }
    void closeArray()
    {
        if (m_array)
            m_j.endArray();
        m_array = nullptr;
    }

    Json &m_j;
    const char *m_array = nullptr;
    int m_lastIndex = -1;
};

} // namespace

QByteArray documentToJson(const SealDocument &d)
{
    Json j;
    j.beginObject();
    JsonVisitor visitor(j);
    walkParameters(visitor, d);
    visitor.finish();
    j.endObject();
    return j.result();
}

} // namespace velunor
