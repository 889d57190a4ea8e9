#pragma once
// "Вставить в Word": a new word-processor document (Office Open XML, .docx) whose page has the
// sheet size and which holds the seal raster as a picture of sealSizeMm millimetres square,
// anchored to the page and centred on the sheet placement, as printing places it. The picture is a
// PNG whose paper is transparent and whose resolution gives sealSizeMm, so the text under the
// seal stays visible and the picture keeps its size when copied elsewhere.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace velunor {

struct SealDocument;

// Where and how large the picture goes, in the document's own units.
struct WordPictureLayout {
    double pageWidthCm = 21.0;
    double pageHeightCm = 29.7;
    double leftCm = 10.5;  // from the page's left edge to the picture's centre
    double topCm = 10.0;   // from the page's top edge to the picture's centre
    double sizeMm = 40.0;  // side of the square picture
    uint32_t inkColor = 0; // 0x00BBGGRR: partial tones of it keep it when paper turns transparent

    static WordPictureLayout fromDocument(const SealDocument &doc);
};

// Office Open XML measures pictures in English metric units and pages in twentieths of a point.
inline constexpr qint64 EmuPerMm = 36000;
inline constexpr qint64 EmuPerCm = 360000;

// The values the document holds. Values a damaged design could carry (not a number, negative,
// beyond what the format can store) are brought into the format's range.
qint64 pictureLeftEmu(const WordPictureLayout &layout);
qint64 pictureTopEmu(const WordPictureLayout &layout);
qint64 pictureSizeEmu(const WordPictureLayout &layout);
int pageWidthTwips(const WordPictureLayout &layout);
int pageHeightTwips(const WordPictureLayout &layout);

// word/document.xml of a one-page document with one anchored picture, relation id "rIdSeal".
QByteArray wordDocumentXml(const WordPictureLayout &layout);

// The whole .docx file; empty with *error set when the raster is null or cannot be packed.
QByteArray buildWordDocument(const QImage &raster, const WordPictureLayout &layout, QString *error = nullptr);

// Writes the document under a new name in folder ("velunorseal-XXXXXX.docx", never replacing a
// file) and returns its path; empty with *error set on failure, leaving no partial file.
QString saveWordDocument(const QImage &raster, const WordPictureLayout &layout, const QString &folder,
                         QString *error = nullptr);
// The writing half of it, for a document built elsewhere.
QString saveWordDocumentBytes(const QByteArray &bytes, const QString &folder, QString *error = nullptr);

} // namespace velunor
