// Golden hashes: the exact bytes of renders, raster edits and encoded files for the designs the
// tests build, compared with data/golden-hashes.txt. They prove that work on speed changes no
// pixel. VELUNOR_UPDATE_REFERENCES=1 rewrites the file after an intended change.
#include "../parameterfile/fixtures.h"
#include "designs.h"
#include "output/bmpwriter.h"
#include "output/jpegwriter.h"
#include "output/pictureexport.h"
#include "output/pngwriter.h"
#include "raster/clicktools.h"
#include "raster/correction.h"
#include "raster/mirrornegative.h"
#include "raster/rasterrandom.h"
#include "raster/rotation.h"
#include "raster/sealraster.h"
#include "referencefiles.h"
#include "render/preview.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

const QString HashFile = QStringLiteral("golden-hashes.txt");

// The same numbers on every run, whatever generator the program itself uses, so an edit that
// draws random numbers is checked for its own work only.
class FixedSequence : public RandomSource {
public:
    int random(int n) override
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return n <= 1 ? 0 : int((m_state >> 33) % uint64_t(n));
    }

private:
    uint64_t m_state = 12345;
};

QByteArray pixelHash(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(
        QStringLiteral("%1x%2 format %3\n").arg(image.width()).arg(image.height()).arg(int(image.format())).toUtf8());
    const qsizetype rowBytes = (qsizetype(image.width()) * image.depth() + 7) / 8;
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes));
    return hash.result().toHex();
}

QByteArray bytesHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

struct GoldenCase {
    QString name;
    std::function<QByteArray()> hash;
};

const QImage &defaultRaster()
{
    static const QImage raster = finalRender(SealDocument(), 1000, SealRaster::Format);
    return raster;
}

const QImage &colourRaster()
{
    // Odd side, several colours: rotation's centre and neighbour rule on uneven ground.
    static const QImage raster = [] {
        SealDocument doc = designNamed(QStringLiteral("centre-pictures-text"));
        doc.frameColor = 0x0000C0;
        return finalRender(doc, 601, SealRaster::Format);
    }();
    return raster;
}

// The default seal with its ink in three colours by thin diagonal stripes: inks of different
// colours touch everywhere, so the rotation's rule that the later pixel of its walk wins where two
// colours land on one pixel decides many pixels.
const QImage &stripedRaster()
{
    static const QImage raster = [] {
        QImage image = defaultRaster().copy();
        const uint16_t inks[3] = {0x001F, 0x7C00, 0x03E0};
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<uint16_t *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] != 0x7FFF)
                    row[x] = inks[(x / 2 + y / 3) % 3];
        }
        return image;
    }();
    return raster;
}

// The same with twenty ink colours: more than the rotation tells apart by bit planes, so it
// turns the pixels themselves.
const QImage &manyColourRaster()
{
    static const QImage raster = [] {
        QImage image = defaultRaster().copy();
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<uint16_t *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] != 0x7FFF)
                    row[x] = uint16_t(0x0400 * ((x / 5 + y / 7) % 20));
        }
        return image;
    }();
    return raster;
}

QByteArray edited(const QImage &raster, const std::function<void(QImage &)> &edit)
{
    QImage image = raster.copy();
    edit(image);
    return pixelHash(image);
}

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;
    auto render = [&](const QString &name, std::function<SealDocument()> make, int side, QImage::Format format,
                      bool final) {
        const QString label = QStringLiteral("render %1 %2 %3%4")
                                  .arg(name)
                                  .arg(side)
                                  .arg(format == QImage::Format_RGB16 ? QStringLiteral("rgb16")
                                       : format == SealRaster::Format ? QStringLiteral("raster")
                                                                      : QStringLiteral("rgb32"))
                                  .arg(final ? QString() : QStringLiteral(" live"));
        cases.push_back({label, [=] { return pixelHash(finalRender(make(), side, format, final)); }});
    };
    for (const auto *list : {&referenceDesigns(), &extraDesigns()})
        for (const NamedDesign &d : *list) {
            render(d.name, d.make, 140, QImage::Format_RGB16, false);
            render(d.name, d.make, 600, QImage::Format_RGB32, true);
            render(d.name, d.make, 1000, SealRaster::Format, true);
        }
    for (const QString &name :
         {QStringLiteral("default"), QStringLiteral("picture-frame-circle"), QStringLiteral("picture-frame-rectangle"),
          QStringLiteral("cyrillic-two-rings-stars")}) {
        render(
            name, [=] { return designNamed(name); }, 2800, SealRaster::Format, true);
    }
    render(QStringLiteral("distinctive"), distinctiveDocument, 140, QImage::Format_RGB16, false);
    render(QStringLiteral("distinctive"), distinctiveDocument, 400, QImage::Format_RGB32, true);
    // A target wider than high, as a resized preview window gives.
    cases.push_back({QStringLiteral("render default 300x180 rgb16 live"), [] {
                         QImage image(300, 180, QImage::Format_RGB16);
                         image.fill(Qt::white);
                         SealDocument doc = designNamed(QStringLiteral("sub-picture"));
                         preview(doc, image, false);
                         return pixelHash(image);
                     }});
    cases.push_back({QStringLiteral("frame sample default"), [] { return pixelHash(showramka(SealDocument())); }});
    cases.push_back(
        {QStringLiteral("frame sample distinctive"), [] { return pixelHash(showramka(distinctiveDocument())); }});

    struct Edit {
        QString name;
        std::function<void(QImage &)> apply;
    };
    const std::vector<Edit> edits = {
        {QStringLiteral("rotate 15"),
         [](QImage &i) {
             FixedSequence r;
             rotateRaster(i, 15, false, r);
         }},
        {QStringLiteral("rotate -90"),
         [](QImage &i) {
             FixedSequence r;
             rotateRaster(i, -90, false, r);
         }},
        {QStringLiteral("rotate 203"),
         [](QImage &i) {
             FixedSequence r;
             rotateRaster(i, 203, false, r);
         }},
        {QStringLiteral("rotate 360"),
         [](QImage &i) {
             FixedSequence r;
             rotateRaster(i, 360, false, r);
         }},
        {QStringLiteral("rotate 15 trail"),
         [](QImage &i) {
             FixedSequence r;
             rotateRaster(i, 15, true, r);
         }},
        {QStringLiteral("rotate -7 trail"),
         [](QImage &i) {
             FixedSequence r;
             rotateRaster(i, -7, true, r);
         }},
        // The program's own seeded generator: its numbers and their use by the trail stay the same.
        {QStringLiteral("rotate 15 trail seeded"),
         [](QImage &i) {
             SeededRandom r(2026);
             rotateRaster(i, 15, true, r);
         }},
        {QStringLiteral("mirror"), [](QImage &i) { mirrorRaster(i); }},
        {QStringLiteral("negative"), [](QImage &i) { negativeRaster(i); }},
        {QStringLiteral("blur"),
         [](QImage &i) {
             FixedSequence r;
             correction(i, {i.width() / 2, 0}, {true, 1000, 3}, r);
         }},
        {QStringLiteral("inaccuracy"),
         [](QImage &i) {
             FixedSequence r;
             correction(i, {0, i.height() / 3}, {false, 1000, 3}, r);
         }},
        {QStringLiteral("auto correction"),
         [](QImage &i) {
             FixedSequence r;
             autoCorrection(i, 500, 5, r);
         }},
        {QStringLiteral("fill"),
         [](QImage &i) {
             fillAt(i, {i.width() / 2 + 3, i.height() / 2 + 3}, 0x0000FF);
         }},
    };
    for (const Edit &e : edits) {
        cases.push_back(
            {QStringLiteral("edit default %1").arg(e.name), [e] { return edited(defaultRaster(), e.apply); }});
        cases.push_back(
            {QStringLiteral("edit colour %1").arg(e.name), [e] { return edited(colourRaster(), e.apply); }});
        if (e.name.startsWith(QStringLiteral("rotate"))) {
            cases.push_back(
                {QStringLiteral("edit stripes %1").arg(e.name), [e] { return edited(stripedRaster(), e.apply); }});
            cases.push_back({QStringLiteral("edit many colours %1").arg(e.name),
                             [e] { return edited(manyColourRaster(), e.apply); }});
        }
    }
    // Rasters wider or taller than high turn only their top-left square and whiten the rest.
    const QImage wide = colourRaster().copy(0, 0, 601, 451), tall = colourRaster().copy(0, 0, 451, 601);
    for (int degrees : {15, -100}) {
        for (bool trail : {false, true}) {
            const auto turn = [=](QImage &i) {
                FixedSequence r;
                rotateRaster(i, degrees, trail, r);
            };
            const QString name =
                QStringLiteral("rotate %1%2").arg(degrees).arg(trail ? QStringLiteral(" trail") : QString());
            cases.push_back({QStringLiteral("edit wide %1").arg(name), [=] { return edited(wide, turn); }});
            cases.push_back({QStringLiteral("edit tall %1").arg(name), [=] { return edited(tall, turn); }});
        }
    }

    const QImage::Format rgb32 = QImage::Format_RGB32;
    cases.push_back({QStringLiteral("export bmp16 default"),
                     [] { return bytesHash(encodePicture(defaultRaster(), PictureFormat::Bmp16)); }});
    cases.push_back({QStringLiteral("export jpeg default"),
                     [] { return bytesHash(encodePicture(defaultRaster(), PictureFormat::Jpeg)); }});
    cases.push_back({QStringLiteral("export bmp16 colour"),
                     [] { return bytesHash(encodePicture(colourRaster(), PictureFormat::Bmp16)); }});
    cases.push_back({QStringLiteral("export jpeg colour"),
                     [] { return bytesHash(encodePicture(colourRaster(), PictureFormat::Jpeg)); }});
    cases.push_back(
        {QStringLiteral("cli bmp colour"), [=] { return bytesHash(writeBmp(colourRaster().convertToFormat(rgb32))); }});
    cases.push_back({QStringLiteral("cli jpeg colour"),
                     [=] { return bytesHash(writeJpeg(colourRaster().convertToFormat(rgb32), 90)); }});
    // PNG as the command line writes it: one bit a pixel for two colours (an odd width here),
    // a palette of eight bits for a few more; the same bytes when the palette form takes over
    // the picture's memory.
    const auto png = [](const QImage &image) {
        QByteArray copied, taken;
        QBuffer toCopied(&copied), toTaken(&taken);
        toCopied.open(QIODevice::WriteOnly);
        toTaken.open(QIODevice::WriteOnly);
        if (!writePng(image, toCopied) || !writePng(image.copy(), toTaken))
            return QByteArray("not written");
        return copied == taken ? bytesHash(copied) : QByteArray("differs when the picture is taken");
    };
    cases.push_back({QStringLiteral("cli png default"), [=] { return png(defaultRaster().convertToFormat(rgb32)); }});
    cases.push_back({QStringLiteral("cli png default odd width"),
                     [=] { return png(defaultRaster().convertToFormat(rgb32).copy(0, 0, 601, 451)); }});
    cases.push_back({QStringLiteral("cli png colour"), [=] { return png(colourRaster().convertToFormat(rgb32)); }});
    return cases;
}

QMap<QString, QByteArray> readHashes()
{
    QMap<QString, QByteArray> hashes;
    QFile file(referenceDataPath(HashFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return hashes;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype space = line.lastIndexOf(' ');
        if (line.isEmpty() || line.startsWith('#') || space < 0)
            continue;
        hashes.insert(QString::fromUtf8(line.left(space)), line.mid(space + 1));
    }
    return hashes;
}

bool writeHashes(const std::vector<std::pair<QString, QByteArray>> &computed)
{
    QFile file(referenceDataPath(HashFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "# SHA-1 of the picture bytes (or file bytes) of each case; rewritten by make references\n";
    for (const auto &[name, hash] : computed)
        out << name << ' ' << QString::fromLatin1(hash) << '\n';
    return true;
}

TEST(GoldenHashes, EveryRenderEditAndFileIsByteIdentical)
{
    const std::vector<GoldenCase> cases = goldenCases();
    std::vector<std::pair<QString, QByteArray>> computed;
    for (const GoldenCase &c : cases)
        computed.emplace_back(c.name, c.hash());
    if (updatingReferences()) {
        ASSERT_TRUE(writeHashes(computed));
        return;
    }
    const QMap<QString, QByteArray> expected = readHashes();
    ASSERT_FALSE(expected.isEmpty()) << "no " << HashFile.toStdString() << "; " << updateHint();
    int differing = 0;
    for (const auto &[name, hash] : computed) {
        if (!expected.contains(name)) {
            ADD_FAILURE() << "no golden hash for \"" << name.toStdString() << "\"; " << updateHint();
            continue;
        }
        if (expected.value(name) != hash) {
            ++differing;
            ADD_FAILURE() << "\"" << name.toStdString() << "\" changed: " << hash.constData() << " instead of "
                          << expected.value(name).constData();
        }
    }
    EXPECT_EQ(differing, 0) << updateHint();
    EXPECT_EQ(size_t(expected.size()), computed.size()) << "the hash file lists cases no longer built";
}

// The hash is over pixels only: one changed pixel changes it, the padding at the end of a row
// does not.
TEST(GoldenHashes, HashSeesOnePixelButNotRowPadding)
{
    QImage a(3, 2, QImage::Format_RGB16); // 6 bytes a row, padded to 8
    a.fill(Qt::white);
    QImage b = a.copy();
    reinterpret_cast<uint16_t *>(b.scanLine(1))[3] = 0x1234;
    EXPECT_EQ(pixelHash(a), pixelHash(b));
    b.setPixel(2, 1, qRgb(0, 0, 0));
    EXPECT_NE(pixelHash(a), pixelHash(b));
}

} // namespace
