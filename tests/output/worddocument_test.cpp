/*
 * Checks the Word document export and the zip archive beneath it. buildWordDocument packs five
 * parts into a zip: content types, relations, the document XML and a PNG of the seal. The checks
 * cover the archive's end record, well-formed XML, and a PNG whose paper turns transparent.
 * wordDocumentXml turns a WordPictureLayout into an anchor centred on the seal's placement, sized
 * in EMU on a page sized in twips, with damaged inputs clamped. saveWordDocument picks a new file
 * name on each call and leaves no file when it fails. readZipArchive refuses damaged archives and
 * entries above a size limit, each time with a reason.
 */
#include "output/worddocument.h"
#include "output/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace velunor;

namespace {

// 120-pixel white square with a blue block from 30 to 89. The 15-bit format checks conversion of a
// less common source.
QImage sampleSeal()
{
    QImage seal(120, 120, QImage::Format_RGB555);
    seal.fill(Qt::white);
    for (int y = 30; y < 90; ++y)
        for (int x = 30; x < 90; ++x)
            seal.setPixel(x, y, qRgb(0, 0, 200));
    return seal;
}

// Failure is only recorded, and an empty map comes back. A repeated name keeps the last entry's
// data.
std::map<QString, QByteArray> entriesOf(const QByteArray &docx)
{
    QString error;
    const auto entries = readZipArchive(docx, &error);
    EXPECT_TRUE(entries.has_value()) << error.toStdString();
    std::map<QString, QByteArray> out;
    if (entries)
        for (const ZipEntry &e : *entries)
            out[e.name] = e.data;
    return out;
}

// What a reader of the document sees: the picture's anchor values and the page size.
struct ParsedDocument {
    bool wellFormed = false;
    // -1 marks a value the XML did not contain.
    qint64 left = -1, top = -1, cx = -1, cy = -1, extCx = -1;
    QString relativeH, relativeV, embed;
    int pageW = -1, pageH = -1;
};

// Reads start elements in order. positionH or positionV sets axis, so the posOffset that follows
// is stored as left or top. Other elements match by local name, except embed and the page size
// attributes, which need their namespaces.
ParsedDocument parse(const QByteArray &xml)
{
    ParsedDocument d;
    QXmlStreamReader r(xml);
    QString axis;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        const auto attrs = r.attributes();
        if (name == u"positionH" || name == u"positionV") {
            axis = name.toString();
            (name == u"positionH" ? d.relativeH : d.relativeV) = attrs.value(QStringLiteral("relativeFrom")).toString();
        } else if (name == u"posOffset") {
            // readElementText reads up to the closing tag, so the offset's text is not seen again
            // as an element.
            const qint64 v = r.readElementText().toLongLong();
            (axis == u"positionH" ? d.left : d.top) = v;
        } else if (name == u"extent") {
            d.cx = attrs.value(QStringLiteral("cx")).toLongLong();
            d.cy = attrs.value(QStringLiteral("cy")).toLongLong();
        } else if (name == u"ext") {
            d.extCx = attrs.value(QStringLiteral("cx")).toLongLong();
        } else if (name == u"blip") {
            d.embed = attrs
                          .value(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                                 QStringLiteral("embed"))
                          .toString();
        } else if (name == u"pgSz") {
            d.pageW = attrs
                          .value(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"),
                                 QStringLiteral("w"))
                          .toInt();
            d.pageH = attrs
                          .value(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"),
                                 QStringLiteral("h"))
                          .toInt();
        }
    }
    // Only a document read to its end without an XML error counts as well-formed.
    d.wellFormed = !r.hasError();
    return d;
}

} // namespace

TEST(WordDocument, PackageHoldsThePartsAndAPictureOfTheRaster)
{
    QString error;
    const QByteArray docx = buildWordDocument(sampleSeal(), WordPictureLayout{}, &error);
    ASSERT_FALSE(docx.isEmpty()) << error.toStdString();

    // The end-of-central-directory record closes the file and counts all five parts.
    const qsizetype eocd = docx.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // The end record is 22 bytes with no trailing comment, so it must end the file exactly.
    ASSERT_EQ(eocd, docx.size() - 22);
    // Offset 10 in the record is the 16-bit count of all entries.
    EXPECT_EQ(qFromLittleEndian<quint16>(docx.constData() + eocd + 10), 5);

    const auto parts = entriesOf(docx);
    for (const char *name : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                             "word/media/image1.png"})
        EXPECT_TRUE(parts.count(QLatin1String(name))) << name;

    // Only XML and relations parts are parsed; the PNG is skipped.
    for (const auto &[name, data] : parts) {
        if (!name.endsWith(u".xml") && !name.endsWith(u".rels"))
            continue;
        QXmlStreamReader r(data);
        while (!r.atEnd())
            r.readNext();
        EXPECT_FALSE(r.hasError()) << name.toStdString() << ": " << r.errorString().toStdString();
    }

    QImage back;
    ASSERT_TRUE(back.loadFromData(parts.at(QStringLiteral("word/media/image1.png")), "PNG"));
    EXPECT_EQ(back.size(), QSize(120, 120));
    // Paper is transparent, so the text under the seal shows; ink stays opaque.
    EXPECT_TRUE(back.hasAlphaChannel());
    // Inside the blue block the colour is kept, with alpha forced to fully opaque.
    EXPECT_EQ(back.pixel(60, 60), sampleSeal().pixel(60, 60) | 0xFF000000);
    EXPECT_EQ(qAlpha(back.pixel(5, 5)), 0);

    // The picture the document embeds is the one the package carries.
    EXPECT_EQ(parse(parts.at(QStringLiteral("word/document.xml"))).embed, QStringLiteral("rIdSeal"));
    const QByteArray rels = parts.at(QStringLiteral("word/_rels/document.xml.rels"));
    EXPECT_TRUE(rels.contains("Id=\"rIdSeal\""));
    EXPECT_TRUE(rels.contains("Target=\"media/image1.png\""));
}

// The placement is the seal's centre, as printing and the sheet miniature take it: the anchor
// (the picture's corner) lies half the seal size up and to the left of it.
TEST(WordDocument, PictureIsCentredOnThePlacementAtTrueSize)
{
    struct Case {
        WordPictureLayout layout;
        qint64 left, top, size;
        int pageW, pageH;
    };
    // Each layout is page width and height in cm, the centre in cm and the seal size in mm. In the
    // first case, 1 440 000 EMU for 40 mm gives 36 000 per mm. Left is (105 - 20) * 36 000 = 3 060
    // 000, and 210 mm at 1440 twips per inch is 11 906 twips. In the last case left is (22.5 -
    // 31.5) * 36 000 = -324 000.
    const Case cases[] = {
        // The start-up sheet: A4, 40 mm seal centred at (10.5, 10) cm.
        {{21.0, 29.7, 10.5, 10.0, 40}, 3060000, 2880000, 1440000, 11906, 16838},
        // Centred on the page corner: three quarters of the seal lie off the page.
        {{14.8, 21.0, 0.0, 0.0, 25}, -450000, -450000, 900000, 8391, 11906},
        {{21.0, 29.7, 2.25, 27.5, 63}, -324000, 8766000, 2268000, 11906, 16838},
    };
    for (const Case &c : cases) {
        const ParsedDocument d = parse(wordDocumentXml(c.layout));
        ASSERT_TRUE(d.wellFormed);
        EXPECT_EQ(d.relativeH, QStringLiteral("page"));
        EXPECT_EQ(d.relativeV, QStringLiteral("page"));
        EXPECT_EQ(d.left, c.left);
        EXPECT_EQ(d.top, c.top);
        EXPECT_EQ(d.cx, c.size);
        EXPECT_EQ(d.cy, c.size);
        EXPECT_EQ(d.extCx, c.size);
        EXPECT_EQ(d.pageW, c.pageW);
        EXPECT_EQ(d.pageH, c.pageH);
        // The anchor size is the seal size in mm times EmuPerMm.
        EXPECT_EQ(d.cx, qint64(c.layout.sizeMm) * EmuPerMm);
    }
}

TEST(WordDocument, DamagedValuesStayInsideTheFormat)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN, infinities, negative sizes and 1e300 must still give valid XML and values in range.
    const WordPictureLayout layouts[] = {
        {nan, nan, nan, nan, nan},
        {-5, 0, -inf, inf, -40},
        {1e300, 1e300, 1e300, -1e300, 1e300},
    };
    for (const WordPictureLayout &l : layouts) {
        const ParsedDocument d = parse(wordDocumentXml(l));
        ASSERT_TRUE(d.wellFormed);
        for (qint64 v : {d.left, d.top})
            EXPECT_LE(std::abs(v), qint64(std::numeric_limits<qint32>::max()));
        // The seal is never smaller than 1 mm.
        EXPECT_GE(d.cx, EmuPerMm);
        EXPECT_LE(d.cx, qint64(std::numeric_limits<qint32>::max()));
        for (int v : {d.pageW, d.pageH}) {
            // Page sides stay between 144 and 31 680 twips, that is 0.1 to 22 inches.
            EXPECT_GE(v, 144);
            EXPECT_LE(v, 31680);
        }
    }
}

TEST(WordDocument, SavedUnderAFreshNameEachTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // Two saves of the same picture into one folder must not overwrite each other.
    const QString first = saveWordDocument(sampleSeal(), {}, dir.path(), &error);
    const QString second = saveWordDocument(sampleSeal(), {}, dir.path(), &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.endsWith(u".docx"));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file holds the same five parts.
    EXPECT_EQ(entriesOf(f.readAll()).size(), 5u);
}

TEST(WordDocument, FailuresSayWhyAndLeaveNoFile)
{
    QString error;
    // A null picture gives no package and an error text.
    EXPECT_TRUE(buildWordDocument(QImage(), {}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("no/such/folder"));
    // The target folder does not exist, so nothing can be written.
    EXPECT_TRUE(saveWordDocument(sampleSeal(), {}, missing, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The failed save leaves no file behind in the parent folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ZipArchive, DamagedArchivesAreRefusedWithAReason)
{
    // Each entry is name, data and a compress flag. The first entry keeps the default and is
    // compressed; the second is stored as is.
    const QByteArray good = writeZipArchive(
        {{QStringLiteral("a.txt"), QByteArray(5000, 'a')}, {QStringLiteral("b.bin"), QByteArray("xyz"), false}});
    ASSERT_FALSE(good.isEmpty());
    const auto back = readZipArchive(good);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at(0).data, QByteArray(5000, 'a'));
    EXPECT_TRUE(back->at(0).compress);
    EXPECT_FALSE(back->at(1).compress);

    QByteArray flipped = good;
    // The local header is 30 bytes plus the five-byte name "a.txt", so the data starts at byte 35.
    flipped[40] = char(flipped[40] ^ 0x5a); // inside the first entry's compressed data
    // An empty array, a bare signature, a truncated archive and corrupted data must all be
    // refused.
    const QByteArray damaged[] = {QByteArray(), QByteArray("PK\x03\x04 not really"), good.left(good.size() / 2),
                                  flipped};
    for (const QByteArray &bytes : damaged) {
        QString error;
        EXPECT_FALSE(readZipArchive(bytes, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }

    QString error;
    // The third argument caps an entry's size; the 5000-byte entry exceeds 100.
    EXPECT_FALSE(readZipArchive(good, &error, 100).has_value()) << "an entry above the limit must be refused";
}
