// Damaged and foreign files: each fails with a message saying what is wrong and leaves the
// document exactly as it was.
#include "document/documentdump.h"
#include "document/parameterfile.h"
#include "fixtures.h"
#include "render/preview.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// One kind of damage: make builds the damaged bytes from a valid file and its section offsets, and
// messagePart is a piece the error must contain. An empty part matches any error, since contains
// on an empty string always succeeds.
struct Damage {
    const char *name;
    std::function<QByteArray(const QByteArray &good, const FileSections &s)> make;
    const char *messagePart; // UTF-8
};

// Overwrites with.size() bytes starting at at, so the file keeps its length and only the stored
// value changes.
QByteArray replaced(QByteArray b, qsizetype at, const QByteArray &with)
{
    b.replace(at, with.size(), with);
    return b;
}

// Seeded, so the same bytes come out on every run and any failure repeats.
QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (char &c : b)
        c = char(gen.bounded(256));
    return b;
}

const QList<Damage> &damages()
{
    // Each blob starts with a 4-byte little-endian length and its bytes follow, so +4 is the first
    // picture byte. The two blob-length cases pin the limit: 15000001 is refused for its value,
    // while 15000000 passes that check and fails only because the file ends first.
    static const QList<Damage> list{
        {"empty", [](const QByteArray &, const FileSections &) { return QByteArray(); }, "пуст"},
        {"cut inside the count", [](const QByteArray &g, const FileSections &) { return g.left(3); }, "контур"},
        {"cut inside the outline", [](const QByteArray &g, const FileSections &) { return g.left(100); }, "контур"},
        {"cut inside a blob length",
         [](const QByteArray &g, const FileSections &s) { return g.left(s.blobStart[0] + 2); }, "рисунок 1 в центре"},
        {"cut inside a picture", [](const QByteArray &g, const FileSections &s) { return g.left(s.blobStart[9] + 50); },
         "рисунок линии строки 5"},
        {"cut inside a rich text",
         [](const QByteArray &g, const FileSections &s) { return g.left(s.blobStart[56] + 10); }, "«Нижние строки»"},
        {"cut inside the control texts",
         [](const QByteArray &g, const FileSections &s) { return g.left(s.textsStart + 30); }, "тексты полей"},
        {"cut inside the tail", [](const QByteArray &g, const FileSections &s) { return g.left(s.tailStart + 2000); },
         "параметры строк"},
        {"last byte missing", [](const QByteArray &g, const FileSections &) { return g.chopped(1); }, "обрывается"},
        {"bytes after the end", [](const QByteArray &g, const FileSections &) -> QByteArray { return g + "xyz"; }, "3"},
        {"count 997", [](const QByteArray &g, const FileSections &) { return replaced(g, 0, le32(997)); }, "997"},
        {"negative count", [](const QByteArray &g, const FileSections &) { return replaced(g, 0, le32(uint32_t(-1))); },
         "-1"},
        {"huge count", [](const QByteArray &g, const FileSections &) { return replaced(g, 0, le32(0x7FFFFFFF)); },
         "2147483647"},
        {"blob just over the limit",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[0], le32(15'000'001)); },
         "15000001"},
        {"blob at the limit but past the end",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[0], le32(15'000'000)); },
         "обрывается"},
        {"negative blob length",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[3], le32(0x80000000)); },
         "рисунок 4 в центре"},
        {"picture without BMP signature",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[2] + 4, "XX"); },
         "рисунок 3 в центре"},
        {"underline picture with zero width",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[11] + 4 + 18, le32(0)); },
         "рисунок линии строки 7"},
        {"picture claiming huge size",
         [](const QByteArray &g, const FileSections &s) {
             // Writes 30000 into both the width and the height field (offsets 18 and 22 of a BMP
             // header), so the picture claims 30000 by 30000 pixels.
             return replaced(replaced(g, s.blobStart[0] + 4 + 18, le32(30000)), s.blobStart[0] + 4 + 22, le32(30000));
         },
         "рисунок 1 в центре"},
        {"picture with 7 bits per pixel",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[4] + 4 + 28, "\x07"); }, "7"},
        {"rich text that is not RTF",
         [](const QByteArray &g, const FileSections &s) { return replaced(g, s.blobStart[57] + 4, "<html"); },
         "текст в центре"},
        {"random bytes", [](const QByteArray &, const FileSections &) { return randomBytes(5000, 1); }, ""},
        {"random bytes after a valid count",
         [](const QByteArray &, const FileSections &) -> QByteArray { return le32(0) + randomBytes(5000, 2); }, ""},
    };
    return list;
}

} // namespace

TEST(DamagedParameterFile, EveryDamageFailsAndLeavesTheDocumentUnchanged)
{
    // The default document supplies the bytes to damage, while the target is the distinctive
    // fixture, so a partial load that wrote any default value into it would differ from before.
    const QByteArray good = writeParameters(SealDocument());
    const FileSections sections = splitFile(good);
    // Without a valid split, the offsets that make relies on would mean nothing.
    ASSERT_TRUE(sections.ok);

    const SealDocument before = distinctiveDocument();
    const QByteArray beforeJson = documentToJson(before);
    for (const Damage &d : damages()) {
        SCOPED_TRACE(d.name);
        // A fresh copy for each damage, so one case's outcome cannot carry over into the next.
        SealDocument doc = before;
        QString error;
        EXPECT_FALSE(readParameters(d.make(good, sections), doc, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QString::fromUtf8(d.messagePart))) << error.toStdString();
        EXPECT_TRUE(doc == before);
        // The JSON dump is compared too, as a second view of the whole document beside operator==.
        EXPECT_EQ(documentToJson(doc), beforeJson);
    }
}

TEST(DamagedParameterFile, EveryTruncationFails)
{
    // Every cut of a small file fails cleanly.
    SealDocument small;
    // Tiny 3 by 2 pictures keep the file short, so cutting it at every byte stays cheap.
    for (QImage &img : small.pictureBitmaps)
        img = QImage(3, 2, QImage::Format_Mono);
    const QByteArray good = writeParameters(small);
    // Every prefix length up to 399 is tried, then every seventh (400, 407, 414 and so on). The
    // full length is never reached, so every input is a real cut.
    for (qsizetype n = 0; n < good.size(); n += (n < 400 ? 1 : 7)) {
        SealDocument doc;
        // The form without an error string must fail just the same.
        ASSERT_FALSE(readParameters(good.left(n), doc)) << n;
    }
}

TEST(DamagedParameterFile, MessagesNameTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(writeParameters(SealDocument()).left(500));
    }
    SealDocument doc = distinctiveDocument();
    QString error;
    EXPECT_FALSE(loadParameterFile(path, doc, &error));
    // A file-level error wraps the reader's message with the file's base name, not its full path.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Файл «seal.v80» повреждён: "))) << error.toStdString();
    EXPECT_TRUE(doc == distinctiveDocument());

    // A missing file must be named too; doc is checked again only after the folder case, which
    // covers both.
    EXPECT_FALSE(loadParameterFile(dir.filePath(QStringLiteral("nothing.v80")), doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("«nothing.v80»"))) << error.toStdString();

    // For a folder, only a non-empty error is required.
    EXPECT_FALSE(loadParameterFile(dir.path(), doc, &error)); // a folder
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc == distinctiveDocument());
}

TEST(DamagedParameterFile, RandomByteDamageLoadsOrFailsAndAlwaysRenders)
{
    // Flipped bytes anywhere: the reader refuses the file or loads it, and whatever loads
    // (huge, negative or NaN sizes included) renders without hanging or crashing.
    SealDocument design = distinctiveDocument();
    design.topText.setPlainText(QStringLiteral("ОБЩЕСТВО * РОМАШКА"));
    design.centreText.setPlainText(QStringLiteral("ПЕЧАТЬ"));
    const QByteArray good = writeParameters(design);
    const FileSections sections = splitFile(good);
    ASSERT_TRUE(sections.ok);
    // A fixed seed, so the damaged files are the same on every run.
    QRandomGenerator gen(20261212);
    int loaded = 0;
    // VELUNOR_FUZZ_ROUNDS raises the count for a longer hunt (a sanitizer build, say).
    const int rounds = qEnvironmentVariableIntValue("VELUNOR_FUZZ_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("VELUNOR_FUZZ_ROUNDS")
                           : 120;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bad = good;
        // One to four bytes are changed in each round.
        const int flips = 1 + int(gen.bounded(4));
        for (int i = 0; i < flips; ++i) {
            // Mostly the typed fields of the tail, where a flip still makes a loadable file.
            const qsizetype at = gen.bounded(4) == 0 ? qsizetype(gen.bounded(int(bad.size())))
                                                     : sections.tailStart + qsizetype(gen.bounded(4324));
            // The new byte may equal the old one, so a round can leave the file intact and load
            // it.
            bad[at] = char(gen.bounded(256));
        }
        SealDocument doc;
        const SealDocument before = doc;
        QString error;
        if (!readParameters(bad, doc, &error)) {
            EXPECT_FALSE(error.isEmpty());
            // Even a refused round must leave the default document untouched.
            EXPECT_TRUE(doc == before) << round;
            continue;
        }
        ++loaded;
        // Whatever loaded is drawn at 140 by 140 pixels; passing only needs this call to return.
        QImage preview140(140, 140, QImage::Format_RGB16);
        preview(doc, preview140, false);
    }
    // Guards against every round being refused, which would leave drawing untested.
    EXPECT_GT(loaded, 0);
}
