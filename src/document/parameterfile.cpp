#include "document/parameterfile.h"

#include "document/bytestream.h"
#include "document/fieldranges.h"
#include "document/indexranges.h"
#include "document/parameterwalk.h"
#include "document/platform.h"
#include "document/richtextblob.h"
#include "document/wholefile.h"
#include "output/bmpreader.h"
#include "output/bmpwriter.h"
#include "output/paperwhite.h"
#include "text/codepage1251.h"
#include "text/rtfcodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace velunor {

namespace {

struct WalkError {
    QString message;
};

class ParameterWriter {
public:
    explicit ParameterWriter(QByteArray &out) : m_out(out), m_w(out) {}

    void section(const QString &label) { m_section = label; }

    void outline(FieldName, int32_t count, const OutlineTable &nodes)
    {
        if (count < 0 || count > MaxOutlineNodeCount)
            fail(QStringLiteral("число отрезков %1 вне пределов 0..%2").arg(count).arg(MaxOutlineNodeCount));
        m_w.i32(count);
        for (int i = 0; i <= count + 4; ++i)
            nodes[size_t(i)].encode(m_out);
    }

    void picture(FieldName, const QImage &image) { blob(writeBmp(image)); }
    void richText(FieldName, const RichText &text)
    {
        // The reader refuses more lines; a file this program writes must load again.
        if (text.lineCount() > MaxRichTextLines)
            fail(QStringLiteral("%1 строк, больше допустимых %2").arg(text.lineCount()).arg(MaxRichTextLines));
        if (const QString problem = richTextBoundProblem(text); !problem.isEmpty())
            fail(problem);
        blob(richTextToBlob(text));
    }

    void text(FieldName, const QString &s)
    {
        const QByteArray bytes = toCp1251(s, MaxControlTextLength);
        m_w.u8(uint8_t(bytes.size()));
        m_out.append(bytes);
    }

    void flag(FieldName, bool v) { m_w.u8(v ? 1 : 0); }
    void flag(FieldName, uint8_t v) { m_w.u8(v != 0 ? 1 : 0); }
    void raw8(FieldName, uint8_t v) { m_w.u8(v); }
    void byteIn4(FieldName, uint8_t v) { m_w.u32(v); }
    void i32(FieldName, int32_t v) { m_w.i32(v); }
    void u32(FieldName, uint32_t v) { m_w.u32(v); }
    void colour(FieldName, uint32_t v) { m_w.u32(v); }
    void f64(FieldName, double v) { m_w.f64(v); }
    void stepper(FieldName, int32_t v) { m_w.i32(int16_t(v)); }
    void ringLine(FieldName, const RingLineParams &r) { r.encode(m_out); }

private:
    [[noreturn]] void fail(const QString &problem) { throw WalkError{m_section + QStringLiteral(" — ") + problem}; }

    void blob(const QByteArray &bytes)
    {
        if (bytes.size() > MaxParameterBlobBytes)
            fail(QStringLiteral("%1 байт, больше допустимых %2").arg(bytes.size()).arg(MaxParameterBlobBytes));
        m_w.i32(int32_t(bytes.size()));
        m_out.append(bytes);
    }

    QByteArray &m_out;
    ByteWriter m_w;
    QString m_section;
};

// Reads from a device, checking every length against the bytes left before allocating.
class ParameterReader {
public:
    explicit ParameterReader(QIODevice &in) : m_in(in) {}

    void section(const QString &label) { m_section = label; }

    void outline(FieldName, int32_t &count, OutlineTable &nodes)
    {
        const int32_t n = readI32();
        if (n < 0 || n > MaxOutlineNodeCount)
            fail(QStringLiteral("число отрезков %1 вне пределов 0..%2").arg(n).arg(MaxOutlineNodeCount));
        const QByteArray bytes = take(qint64(n + 5) * OutlineNode::ByteSize);
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
        for (int i = 0; i <= n + 4; ++i)
            nodes[size_t(i)] = OutlineNode::decode(
                std::span<const uint8_t, OutlineNode::ByteSize>(p + i * OutlineNode::ByteSize, OutlineNode::ByteSize));
        count = n;
    }

    void picture(FieldName, QImage &image)
    {
        const QByteArray bytes = blob();
        if (bytes.isEmpty()) {
            image = QImage();
            return;
        }
        QString why;
        std::optional<QImage> decoded = readBmp(bytes, &why);
        // Pictures put in by other programs may be PNG (transparency laid on white) or JPEG;
        // they are kept, and saved, as BMP.
        if (!decoded)
            if (QImage other = decodePngOrJpeg(bytes); !other.isNull())
                decoded = std::move(other);
        if (!decoded)
            fail(QStringLiteral("не читается как BMP: ") + why);
        // A compressed picture can unpack to more than a file may hold; such a design could
        // be opened but never saved again, so it is not opened.
        const qsizetype stored = bmpFileSize(*decoded);
        if (stored > MaxParameterBlobBytes)
            fail(QStringLiteral("рисунок %1 × %2 при сохранении займёт %3 байт, больше допустимых %4")
                     .arg(decoded->width())
                     .arg(decoded->height())
                     .arg(stored)
                     .arg(MaxParameterBlobBytes));
        image = std::move(*decoded);
    }

    void richText(FieldName, RichText &text)
    {
        QString why;
        std::optional<RichText> decoded = richTextFromBlob(blob(), &why);
        if (!decoded)
            fail(QStringLiteral("не читается как RTF: ") + why);
        const qsizetype stored = richTextToBlob(*decoded).size();
        if (stored > MaxParameterBlobBytes)
            fail(QStringLiteral("текст при сохранении займёт %1 байт, больше допустимых %2")
                     .arg(stored)
                     .arg(MaxParameterBlobBytes));
        text = std::move(*decoded);
    }

    void text(FieldName, QString &s)
    {
        const uint8_t n = readU8();
        s = fromCp1251(take(n));
    }

    void flag(FieldName, bool &v) { v = readU8() == 1; }
    void flag(FieldName, uint8_t &v) { v = readU8() == 1 ? 1 : 0; }
    void raw8(FieldName, uint8_t &v) { v = readU8(); }
    void byteIn4(FieldName, uint8_t &v) { v = uint8_t(readU32()); }
    void i32(FieldName, int32_t &v) { v = readI32(); }
    void u32(FieldName, uint32_t &v) { v = readU32(); }
    void colour(FieldName, uint32_t &v) { v = readU32(); }
    void f64(FieldName, double &v)
    {
        const QByteArray b = take(8);
        v = ByteReader(std::span(reinterpret_cast<const uint8_t *>(b.constData()), 8)).f64();
    }
    void stepper(FieldName, int32_t &v) { v = int16_t(readU32() & 0xFFFF); }
    void ringLine(FieldName, RingLineParams &r)
    {
        const QByteArray b = take(RingLineParams::ByteSize);
        r = RingLineParams::decode(std::span<const uint8_t, RingLineParams::ByteSize>(
            reinterpret_cast<const uint8_t *>(b.constData()), RingLineParams::ByteSize));
    }

    qint64 remaining() const { return m_in.size() - m_in.pos(); }

private:
    [[noreturn]] void fail(const QString &problem) { throw WalkError{m_section + QStringLiteral(" — ") + problem}; }

    QByteArray take(qint64 n)
    {
        if (n > remaining())
            fail(QStringLiteral("файл обрывается: нужно ещё %1 байт, осталось %2").arg(n).arg(remaining()));
        QByteArray b = m_in.read(n);
        if (b.size() != n)
            fail(QStringLiteral("ошибка чтения: ") + m_in.errorString());
        return b;
    }

    uint8_t readU8() { return uint8_t(take(1)[0]); }
    uint32_t readU32()
    {
        const QByteArray b = take(4);
        return ByteReader(std::span(reinterpret_cast<const uint8_t *>(b.constData()), 4)).u32();
    }
    int32_t readI32() { return int32_t(readU32()); }

    QByteArray blob()
    {
        const int32_t length = readI32();
        if (length < 0)
            fail(QStringLiteral("отрицательная длина %1").arg(length));
        if (length > MaxParameterBlobBytes)
            fail(QStringLiteral("длина %1 байт больше допустимых %2").arg(length).arg(MaxParameterBlobBytes));
        return take(length);
    }

    QIODevice &m_in;
    QString m_section;
};

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

QString withParameterExtension(const QString &name)
{
    static const QString extension = QStringLiteral(".v80");
    return name.contains(extension, Qt::CaseSensitive) ? name : name + extension;
}

QByteArray writeParameters(const SealDocument &doc, QString *error)
{
    QByteArray out;
    out.reserve(64 * 1024);
    try {
        ParameterWriter writer(out);
        walkParameters(writer, doc);
    } catch (const WalkError &e) {
        if (error)
            *error = e.message;
        return {};
    }
    return out;
}

namespace {
// readParameters; *outOfRange tells a refused number from a damaged file.
bool readDesign(QIODevice &in, SealDocument &doc, QString *error, QStringList *warnings, RangeCheck check,
                bool *outOfRange)
{
    if (!in.isOpen() || !in.isReadable() || in.isSequential()) {
        if (error)
            *error = QStringLiteral("данные недоступны для чтения");
        return false;
    }
    if (in.size() - in.pos() == 0) {
        if (error)
            *error = QStringLiteral("файл пуст");
        return false;
    }
    SealDocument loaded = doc;
    QStringList kindsCorrected;
    try {
        ParameterReader reader(in);
        walkParameters(reader, loaded);
        if (reader.remaining() > 0)
            throw WalkError{QStringLiteral("после конца данных ещё %1 лишних байт").arg(reader.remaining())};
        bringIndicesIntoRange(loaded, &kindsCorrected);
    } catch (const WalkError &e) {
        if (error)
            *error = e.message;
        return false;
    }
    const RangeFindings found = checkFieldRanges(loaded, check == RangeCheck::Enforce);
    if (check == RangeCheck::Enforce && !found.refused.isEmpty()) {
        *outOfRange = true;
        if (error) {
            *error = found.refused.first();
            if (found.refused.size() > 1)
                *error += QStringLiteral(" (и ещё чисел вне пределов: %1)").arg(found.refused.size() - 1);
        }
        return false;
    }
    if (warnings) {
        if (check == RangeCheck::Report)
            *warnings += found.refused;
        *warnings += kindsCorrected;
        *warnings += found.corrected;
    }
    doc = std::move(loaded);
    return true;
}
} // namespace

bool readParameters(QIODevice &in, SealDocument &doc, QString *error, QStringList *warnings, RangeCheck check)
{
    bool outOfRange = false;
    return readDesign(in, doc, error, warnings, check, &outOfRange);
}

bool readParameters(const QByteArray &data, SealDocument &doc, QString *error, QStringList *warnings, RangeCheck check)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readParameters(buffer, doc, error, warnings, check);
}

bool saveParameterFile(const SealDocument &doc, const QString &path, QString *error)
{
    QString why;
    const QByteArray bytes = writeParameters(doc, &why);
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Файл «%1» не сохранён: %2.").arg(displayName(path), why);
        return false;
    }
    if (!saveWholeFile(path, bytes, &why)) {
        if (error)
            *error = QStringLiteral("Не удалось сохранить файл «%1»: %2.").arg(displayName(path), why);
        return false;
    }
    return true;
}

bool loadParameterFile(const QString &path, SealDocument &doc, QString *error, QStringList *warnings, RangeCheck check)
{
    const auto cannotOpen = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(displayName(path), why);
        return false;
    };
    // Before opening: a named pipe would hold the open until something writes into it.
    if (const QString problem = readableFileProblem(path); !problem.isEmpty())
        return cannotOpen(problem);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(systemErrorText(lastSystemError()));
    if (file.isSequential()) {
        if (error)
            *error = QStringLiteral("«%1» — не обычный файл.").arg(displayName(path));
        return false;
    }
    QString why;
    QStringList notes;
    bool outOfRange = false;
    if (!readDesign(file, doc, &why, &notes, check, &outOfRange)) {
        if (error)
            *error = (outOfRange ? QStringLiteral("В файле «%1» недопустимое число: %2.")
                                 : QStringLiteral("Файл «%1» повреждён: %2."))
                         .arg(displayName(path), why);
        return false;
    }
    if (warnings) {
        for (const QString &note : notes)
            *warnings << QStringLiteral("Файл «%1»: %2.").arg(displayName(path), note);
    }
    return true;
}

} // namespace velunor
