/*
 * Builds a .docx package in memory and writes it to a new file. buildWordDocument packs five parts
 * into a zip: content types, the package relationship to word/document.xml, the document itself,
 * the document's relationship to the picture, and the PNG. wordDocumentXml takes every number from
 * the picture*Emu and page*Twips functions, which bring each layout value into the format's range
 * through clampRound. The relationship ids and the PNG's part name must agree between the document
 * XML, its relationships and the zip entries. saveWordDocumentBytes then puts the bytes under a
 * fresh temporary name and keeps the file.
 */
#include "output/worddocument.h"

#include "document/platform.h"
#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "output/ziparchive.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velunor {

namespace {

// The namespaces that wordDocumentXml binds to the prefixes w, r, wp, a and pic, and that the
// package parts use as their default namespaces.
const QString MainNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString WpNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString DrawingNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PictureNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString PackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString ContentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

// Rounds to the nearest integer inside [lo, hi]; not-a-number gives fallback.
qint64 clampRound(double v, qint64 lo, qint64 hi, qint64 fallback)
{
    // Every comparison with NaN is false, so without this check NaN would fall through to llround.
    if (std::isnan(v))
        return fallback;
    // Infinities and values past the bounds stop here, before llround, which cannot represent
    // them.
    if (v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    return std::llround(v);
}

// Offsets are 32-bit signed in the format.
constexpr qint64 MaxOffsetEmu = std::numeric_limits<qint32>::max();
// Pages up to 22 inches, the largest the common word processors accept; at least a tenth of one.
constexpr qint64 MinPageTwips = 144;
constexpr qint64 MaxPageTwips = 31680;

int pageTwips(double cm)
{
    // Example: a 21 cm width gives 21 / 2.54 × 1440 ≈ 11905.5 twips, rounded to 11906, and 29.7 cm
    // gives about 16837.8, rounded to 16838. A NaN size gives the smallest page.
    return int(clampRound(cm / 2.54 * 1440.0, MinPageTwips, MaxPageTwips, MinPageTwips));
}

QString num(qint64 v)
{
    return QString::number(v);
}

// Default types by extension cover every part buildWordDocument packs (.rels, .xml, .png). The
// override marks word/document.xml as the main document part, which would otherwise be plain XML.
QByteArray contentTypesXml()
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Declares XML 1.0 with standalone set to yes.
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeDefaultNamespace(ContentTypesNs);
    w.writeStartElement(ContentTypesNs, QStringLiteral("Types"));
    auto def = [&](const char *ext, const char *type) {
        w.writeEmptyElement(ContentTypesNs, QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), QLatin1String(ext));
        w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    def("png", "image/png");
    w.writeEmptyElement(ContentTypesNs, QStringLiteral("Override"));
    w.writeAttribute(QStringLiteral("PartName"), QStringLiteral("/word/document.xml"));
    w.writeAttribute(
        QStringLiteral("ContentType"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// A relationships part holding exactly one relationship; buildWordDocument uses it for both the
// package and the document relationships.
QByteArray relationshipsXml(const QString &id, const QString &type, const QString &target)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeDefaultNamespace(PackageRelNs);
    w.writeStartElement(PackageRelNs, QStringLiteral("Relationships"));
    w.writeEmptyElement(PackageRelNs, QStringLiteral("Relationship"));
    w.writeAttribute(QStringLiteral("Id"), id);
    w.writeAttribute(QStringLiteral("Type"), type);
    w.writeAttribute(QStringLiteral("Target"), target);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace

// Copies the fields as they are, without checking them; range limits are applied only when the EMU
// and twip values are computed.
WordPictureLayout WordPictureLayout::fromDocument(const SealDocument &doc)
{
    WordPictureLayout l;
    l.pageWidthCm = doc.sheetWidthCm;
    l.pageHeightCm = doc.sheetHeightCm;
    l.leftCm = doc.placeXCm;
    l.topCm = doc.placeYCm;
    l.sizeMm = doc.sealSizeMm;
    l.inkColor = doc.inkColor;
    return l;
}

// The anchor holds the picture's corner; the placement is its centre, as on the printed sheet.
qint64 pictureLeftEmu(const WordPictureLayout &layout)
{
    // Example: leftCm 10.5 and sizeMm 40 give 10.5 × 360000 − 1440000 / 2 = 3060000 EMU, the left
    // edge at 8.5 cm. A centre nearer the edge than half the side gives a negative offset; NaN
    // gives 0.
    return clampRound(layout.leftCm * double(EmuPerCm) - double(pictureSizeEmu(layout)) / 2, -MaxOffsetEmu,
                      MaxOffsetEmu, 0);
}

qint64 pictureTopEmu(const WordPictureLayout &layout)
{
    // Example: topCm 10 with a 40 mm picture gives 3600000 − 720000 = 2880000 EMU.
    return clampRound(layout.topCm * double(EmuPerCm) - double(pictureSizeEmu(layout)) / 2, -MaxOffsetEmu, MaxOffsetEmu,
                      0);
}

qint64 pictureSizeEmu(const WordPictureLayout &layout)
{
    // At least a millimetre so the picture stays visible and selectable; at most what an offset
    // can reach, far beyond any page.
    return clampRound(layout.sizeMm * double(EmuPerMm), EmuPerMm, MaxOffsetEmu, EmuPerMm);
}

int pageWidthTwips(const WordPictureLayout &layout)
{
    return pageTwips(layout.pageWidthCm);
}

int pageHeightTwips(const WordPictureLayout &layout)
{
    return pageTwips(layout.pageHeightCm);
}

// One paragraph with one run holding one anchored drawing, then the section properties. The same
// size string goes into both the anchor's extent and the picture's transform, so the frame and the
// picture agree.
QByteArray wordDocumentXml(const WordPictureLayout &layout)
{
    const QString size = num(pictureSizeEmu(layout));
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeNamespace(MainNs, QStringLiteral("w"));
    w.writeNamespace(RelNs, QStringLiteral("r"));
    w.writeNamespace(WpNs, QStringLiteral("wp"));
    w.writeNamespace(DrawingNs, QStringLiteral("a"));
    w.writeNamespace(PictureNs, QStringLiteral("pic"));
    w.writeStartElement(MainNs, QStringLiteral("document"));
    w.writeStartElement(MainNs, QStringLiteral("body"));
    w.writeStartElement(MainNs, QStringLiteral("p"));
    w.writeStartElement(MainNs, QStringLiteral("r"));
    w.writeStartElement(MainNs, QStringLiteral("drawing"));

    w.writeStartElement(WpNs, QStringLiteral("anchor"));
    for (const char *a : {"distT", "distB", "distL", "distR"})
        w.writeAttribute(QLatin1String(a), QStringLiteral("0"));
    // simplePos 0 makes the positionH and positionV elements set the place. The simplePos element
    // is still written, with zeros. behindDoc 0 with relativeHeight 1 puts the picture in front of
    // the text.
    w.writeAttribute(QStringLiteral("simplePos"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("relativeHeight"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("behindDoc"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("locked"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("layoutInCell"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("allowOverlap"), QStringLiteral("1"));
    w.writeEmptyElement(WpNs, QStringLiteral("simplePos"));
    w.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    // Offsets are measured from the page edge, so the page margins and the paragraph's place do
    // not shift the picture.
    auto position = [&](const char *axis, qint64 emu) {
        w.writeStartElement(WpNs, QLatin1String(axis));
        w.writeAttribute(QStringLiteral("relativeFrom"), QStringLiteral("page"));
        w.writeTextElement(WpNs, QStringLiteral("posOffset"), num(emu));
        w.writeEndElement();
    };
    position("positionH", pictureLeftEmu(layout));
    position("positionV", pictureTopEmu(layout));
    w.writeEmptyElement(WpNs, QStringLiteral("extent"));
    w.writeAttribute(QStringLiteral("cx"), size);
    w.writeAttribute(QStringLiteral("cy"), size);
    w.writeEmptyElement(WpNs, QStringLiteral("effectExtent"));
    for (const char *a : {"l", "t", "r", "b"})
        w.writeAttribute(QLatin1String(a), QStringLiteral("0"));
    // Over the text, like a pressed seal.
    w.writeEmptyElement(WpNs, QStringLiteral("wrapNone"));
    w.writeEmptyElement(WpNs, QStringLiteral("docPr"));
    // The document has one drawing object, so the ids 1 here and in cNvPr do not clash.
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Печать"));
    w.writeStartElement(WpNs, QStringLiteral("cNvGraphicFramePr"));
    w.writeEmptyElement(DrawingNs, QStringLiteral("graphicFrameLocks"));
    // Locks the aspect ratio so resizing in the word processor keeps the picture square.
    w.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    w.writeEndElement();

    w.writeStartElement(DrawingNs, QStringLiteral("graphic"));
    w.writeStartElement(DrawingNs, QStringLiteral("graphicData"));
    w.writeAttribute(QStringLiteral("uri"), PictureNs);
    w.writeStartElement(PictureNs, QStringLiteral("pic"));
    w.writeStartElement(PictureNs, QStringLiteral("nvPicPr"));
    w.writeEmptyElement(PictureNs, QStringLiteral("cNvPr"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("image1.png"));
    w.writeEmptyElement(PictureNs, QStringLiteral("cNvPicPr"));
    w.writeEndElement(); // nvPicPr
    w.writeStartElement(PictureNs, QStringLiteral("blipFill"));
    w.writeEmptyElement(DrawingNs, QStringLiteral("blip"));
    // This id must match the Id in word/_rels/document.xml.rels, written by buildWordDocument,
    // which points at media/image1.png.
    w.writeAttribute(RelNs, QStringLiteral("embed"), QStringLiteral("rIdSeal"));
    w.writeStartElement(DrawingNs, QStringLiteral("stretch"));
    // An empty fillRect stretches the image over the whole frame.
    w.writeEmptyElement(DrawingNs, QStringLiteral("fillRect"));
    w.writeEndElement(); // stretch
    w.writeEndElement(); // blipFill
    w.writeStartElement(PictureNs, QStringLiteral("spPr"));
    w.writeStartElement(DrawingNs, QStringLiteral("xfrm"));
    w.writeEmptyElement(DrawingNs, QStringLiteral("off"));
    w.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    w.writeEmptyElement(DrawingNs, QStringLiteral("ext"));
    w.writeAttribute(QStringLiteral("cx"), size);
    w.writeAttribute(QStringLiteral("cy"), size);
    w.writeEndElement(); // xfrm
    w.writeStartElement(DrawingNs, QStringLiteral("prstGeom"));
    w.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    w.writeEmptyElement(DrawingNs, QStringLiteral("avLst"));
    w.writeEndElement(); // prstGeom
    w.writeEndElement(); // spPr
    w.writeEndElement(); // pic
    w.writeEndElement(); // graphicData
    w.writeEndElement(); // graphic
    w.writeEndElement(); // anchor
    w.writeEndElement(); // drawing
    w.writeEndElement(); // r
    w.writeEndElement(); // p

    // Section properties are the last child of the body; the page size is in twips.
    w.writeStartElement(MainNs, QStringLiteral("sectPr"));
    w.writeEmptyElement(MainNs, QStringLiteral("pgSz"));
    w.writeAttribute(MainNs, QStringLiteral("w"), num(pageWidthTwips(layout)));
    w.writeAttribute(MainNs, QStringLiteral("h"), num(pageHeightTwips(layout)));
    // Two-centimetre margins; the picture is anchored to the page, so they do not move it.
    w.writeEmptyElement(MainNs, QStringLiteral("pgMar"));
    for (const char *a : {"top", "right", "bottom", "left"})
        w.writeAttribute(MainNs, QLatin1String(a), QStringLiteral("1134"));
    for (const char *a : {"header", "footer", "gutter"})
        w.writeAttribute(MainNs, QLatin1String(a), QStringLiteral("0"));
    w.writeEndElement(); // sectPr
    w.writeEndElement(); // body
    w.writeEndElement(); // document
    w.writeEndDocument();
    return out;
}

// Fails in order: no raster, then no PNG, then zip failure. Each failure returns an empty array;
// the message is set only when error is not null.
QByteArray buildWordDocument(const QImage &raster, const WordPictureLayout &layout, QString *error)
{
    if (raster.isNull()) {
        if (error)
            *error = QStringLiteral("Нет рисунка печати.");
        return {};
    }
    const QByteArray png = transparentPng(raster, layout.sizeMm, layout.inkColor);
    // An empty PNG is the only sign of failure that transparentPng gives here.
    if (png.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не удалось записать рисунок печати в формате PNG.");
        return {};
    }
    // Both relationship types are this prefix plus "officeDocument" or "image".
    const QString officeRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    // PNG is compressed already; deflating it again gains nothing.
    const std::vector<ZipEntry> entries = {
        {QStringLiteral("[Content_Types].xml"), contentTypesXml()},
        {QStringLiteral("_rels/.rels"),
         relationshipsXml(QStringLiteral("rId1"), officeRel + QStringLiteral("officeDocument"),
                          QStringLiteral("word/document.xml"))},
        {QStringLiteral("word/document.xml"), wordDocumentXml(layout)},
        {QStringLiteral("word/_rels/document.xml.rels"),
         relationshipsXml(QStringLiteral("rIdSeal"), officeRel + QStringLiteral("image"),
                          QStringLiteral("media/image1.png"))},
        {QStringLiteral("word/media/image1.png"), png, false},
    };
    // Entries go into the archive in this order, with [Content_Types].xml first. Only the PNG
    // entry sets compress to false.
    return writeZipArchive(entries, error);
}

QString saveWordDocument(const QImage &raster, const WordPictureLayout &layout, const QString &folder, QString *error)
{
    const QByteArray bytes = buildWordDocument(raster, layout, error);
    // buildWordDocument returns empty bytes only on failure, and it has already set the message.
    if (bytes.isEmpty())
        return {};
    return saveWordDocumentBytes(bytes, folder, error);
}

QString saveWordDocumentBytes(const QByteArray &bytes, const QString &folder, QString *error)
{
    // QTemporaryFile replaces the XXXXXX with unique characters and creates the file only under a
    // name not yet taken, so no existing file is overwritten.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("velunorseal-XXXXXX.docx")));
    // The system error is cleared before open and again before write, so the reason reported on
    // failure comes from the step that failed.
    clearSystemError();
    bool written = file.open();
    if (written) {
        clearSystemError();
        // A short write or a failed flush counts as a failure, the same as a failed open.
        written = file.write(bytes) == bytes.size() && file.flush();
    }
    if (!written) {
        // The unfinished file goes with `file`.
        const int reason = lastSystemError();
        if (error)
            *error = QStringLiteral("Не удалось записать документ в папку «%1»: %2.")
                         .arg(QDir::toNativeSeparators(folder), systemErrorText(reason));
        return {};
    }
    // The word processor opens it after we return; it stays for the user.
    file.setAutoRemove(false);
    // The full path, with the generated characters in place of XXXXXX.
    return file.fileName();
}

} // namespace velunor
