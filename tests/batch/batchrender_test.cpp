// Batch rendering: texts replaced per row with their formatting kept, bad cells named by row and
// column, one picture per row.
#include "batch/batchrender.h"
#include "output/sealexport.h"
#include "text/richtext.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

CharStyle bold14()
{
    CharStyle s;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.pointSize = 14;
    s.bold = true;
    return s;
}

SealDocument baseDesign()
{
    SealDocument doc;
    doc.pictureEnabled.fill(0);
    doc.topText.clear(bold14());
    doc.topText.append(QStringLiteral("ПЕРВАЯ\nВТОРАЯ"), bold14());
    doc.centreText.clear(bold14());
    doc.centreText.append(QStringLiteral("ЦЕНТР"), bold14());
    return doc;
}

BatchPlan plan(const QByteArray &csv)
{
    QString error;
    std::optional<CsvTable> table = readCsv(csv, &error);
    EXPECT_TRUE(table) << error.toStdString();
    std::optional<BatchPlan> p = planBatch(*table, &error);
    EXPECT_TRUE(p) << error.toStdString();
    return *p;
}

} // namespace

TEST(BatchRender, RowTextsReplaceLinesAndKeepTheirFormat)
{
    const BatchPlan p = plan("ring2.top,ring1.bottom,centre\nНОВАЯ,НИЗ,ОДИН\\nДВА\n");
    QString error;
    const std::optional<SealDocument> doc = rowDocument(baseDesign(), p, 0, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(doc->topText.plainText(), QStringLiteral("ПЕРВАЯ\nНОВАЯ"));
    EXPECT_EQ(doc->bottomText.plainText(), QStringLiteral("НИЗ"));
    EXPECT_EQ(doc->centreText.plainText(), QStringLiteral("ОДИН\nДВА"));
    const QList<RichChar> line = doc->topText.lineChars(1);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(line.first().bold);
    EXPECT_DOUBLE_EQ(line.last().pointSize, 14);
    EXPECT_EQ(line.last().fontName, QStringLiteral("DejaVu Sans"));
}

TEST(BatchRender, BadCellsNameRowAndColumn)
{
    struct Case {
        QByteArray csv;
        QString expected;
    };
    const Case cases[] = {
        // The table's own line numbers, as in the table's other messages: the header is line 1.
        {"file,ring1.top\nok,A\n../x,B\n", QStringLiteral("строка 3 таблицы, столбец file: имя файла «../x» "
                                                          "недопустимо (без папок и знаков / \\ : * ? \" < > |)")},
        {"file,ring1.top\nok,\"A\nB\"\n", QStringLiteral("строка 2 таблицы, столбец ring1.top: текст строки по кругу "
                                                         "должен быть в одну строку")},
        {"file,centre\n ,A\n", QStringLiteral("строка 2 таблицы, столбец file: пустое имя файла")},
        {"file,centre\nok,\"A\nB\"\n\n ,C\n", QStringLiteral("строка 5 таблицы, столбец file: пустое имя файла")},
        {"file,centre\nЗаря,A\nзаря.png,B\n",
         QStringLiteral("строка 3 таблицы, столбец file: имя «заря.png» уже занято")},
        {"file,centre\nx,\"" + QByteArray("A\n").repeated(100) + "\"\n",
         QStringLiteral("строка 2 таблицы, столбец centre: больше 100 строк центра")},
    };
    for (const Case &c : cases) {
        const BatchPlan p = plan(c.csv);
        QTemporaryDir dir;
        BatchOptions options;
        options.folder = dir.path();
        options.dpi = 50;
        const BatchResult r = renderBatch(baseDesign(), p, options);
        ASSERT_EQ(r.errors.size(), 1);
        EXPECT_EQ(r.errors.first(), c.expected);
        // Nothing is written when a cell is bad.
        EXPECT_EQ(r.written, 0);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(BatchRender, HeaderErrorsNameTheColumn)
{
    QString error;
    const std::optional<CsvTable> table = readCsv("ring1.top,ring51.top\nA,B\n", &error);
    ASSERT_TRUE(table);
    EXPECT_FALSE(planBatch(*table, &error));
    EXPECT_EQ(error, QStringLiteral("столбец ring51.top: строк по кругу от 1 до 50"));
    EXPECT_FALSE(planBatch(CsvTable{{QStringLiteral("top")}, {}, {}}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("столбец top (номер 1): неизвестное имя")));
}

TEST(BatchRender, ThreeRowsWriteThreeDifferentPictures)
{
    const BatchPlan p = plan("file,ring1.top\nзаря,ЗАРЯ\nвосход,ВОСХОД\nсевер,СЕВЕР\n");
    QTemporaryDir dir;
    BatchOptions options;
    options.folder = dir.path();
    options.dpi = 150;
    options.threads = 2;
    int lastDone = -1;
    options.progress = [&](int done, int total) {
        EXPECT_EQ(total, 3);
        EXPECT_GT(done, lastDone);
        lastDone = done;
    };
    const BatchResult r = renderBatch(baseDesign(), p, options);
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(lastDone, 3);
    QList<QImage> pictures;
    for (const QString &name :
         {QStringLiteral("заря.png"), QStringLiteral("восход.png"), QStringLiteral("север.png")}) {
        const QImage img(dir.filePath(name));
        ASSERT_FALSE(img.isNull()) << name.toStdString();
        EXPECT_EQ(img.width(), sideAtDpi(baseDesign(), 150));
        pictures << img;
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
}

TEST(BatchRender, RowNumbersNameFilesWithoutAFileColumn)
{
    const BatchPlan p = plan("centre\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\n");
    EXPECT_EQ(rowFileName(p, 0, QStringLiteral("png")), QStringLiteral("01.png"));
    EXPECT_EQ(rowFileName(p, 9, QStringLiteral("jpg")), QStringLiteral("10.jpg"));
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page of a PDF in millimetres (its MediaBox is in points).
QSizeF pdfPageMm(const QByteArray &pdf)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72) : QSizeF();
}

// The root element's width and height attributes of an SVG, and how many paths it holds; an
// empty width when the file is no well-formed SVG.
struct SvgFacts {
    QString width, height;
    int paths = 0;
};
SvgFacts svgFacts(const QByteArray &svg)
{
    SvgFacts facts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg") && facts.width.isEmpty()) {
            facts.width = xml.attributes().value(QStringLiteral("width")).toString();
            facts.height = xml.attributes().value(QStringLiteral("height")).toString();
        } else if (xml.name() == QLatin1String("path")) {
            ++facts.paths;
        }
    }
    return xml.hasError() ? SvgFacts{} : facts;
}

} // namespace

// PDF and SVG rows come out of the program's own vector export, at the seal's true size whatever
// the resolution; pictures carry the resolution that gives that size.
TEST(BatchRender, EveryFormatWritesTheSealAtItsTrueSize)
{
    SealDocument base = baseDesign();
    base.sealSizeMm = 38;
    const BatchPlan p = plan("file,ring1.top\nзаря,ЗАРЯ\nсевер,СЕВЕР\n");
    for (const QString &format : {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                                  QStringLiteral("pdf"), QStringLiteral("svg")}) {
        SCOPED_TRACE(format.toStdString());
        ASSERT_TRUE(batchFormats().contains(format));
        QTemporaryDir dir;
        BatchOptions options;
        options.folder = dir.path();
        options.format = format;
        options.dpi = 100;
        options.threads = 2;
        // The design's square field as the page of PDF and SVG, so the page is the seal's size.
        options.page = VectorPage::Field;
        const BatchResult r = renderBatch(base, p, options);
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.written, 2);
        const QByteArray first = fileBytes(dir.filePath(QStringLiteral("заря.") + format));
        const QByteArray second = fileBytes(dir.filePath(QStringLiteral("север.") + format));
        ASSERT_FALSE(first.isEmpty());
        EXPECT_NE(first, second) << "the rows' texts differ";

        QString error;
        const std::optional<SealDocument> row = rowDocument(base, p, 0, &error);
        ASSERT_TRUE(row);
        if (format == QLatin1String("pdf") || format == QLatin1String("svg")) {
            ExportOptions exportOptions;
            exportOptions.format = format == QLatin1String("pdf") ? ExportFormat::Pdf : ExportFormat::Svg;
            exportOptions.page = VectorPage::Field;
            EXPECT_EQ(first, exportSeal(*row, QImage(), exportOptions));
        }
        if (format == QLatin1String("pdf")) {
            EXPECT_TRUE(first.startsWith("%PDF-"));
            const QSizeF page = pdfPageMm(first);
            EXPECT_NEAR(page.width(), 38, 0.01);
            EXPECT_NEAR(page.height(), 38, 0.01);
        } else if (format == QLatin1String("svg")) {
            const SvgFacts facts = svgFacts(first);
            EXPECT_EQ(facts.width, QStringLiteral("38mm"));
            EXPECT_EQ(facts.height, QStringLiteral("38mm"));
            EXPECT_GT(facts.paths, 0);
        } else {
            QImageReader reader(dir.filePath(QStringLiteral("заря.") + format));
            const QImage img = reader.read();
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.width(), sideAtDpi(base, 100));
            // Pixels over the resolution give the seal's side.
            EXPECT_NEAR(img.width() / (img.dotsPerMeterX() / 1000.0), 38, 0.5);
        }
    }
}
