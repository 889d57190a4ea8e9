// Batch rendering: texts replaced per row with their formatting kept, bad cells named by row and
// column, one picture per row.
#include "batch/batchrender.h"
#include "text/richtext.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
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
        {"file,ring1.top\nok,A\n../x,B\n", QStringLiteral("строка 2, столбец file: имя файла «../x» недопустимо "
                                                          "(без папок и знаков / \\ : * ? \" < > |)")},
        {"file,ring1.top\nok,\"A\nB\"\n", QStringLiteral("строка 1, столбец ring1.top: текст строки по кругу должен "
                                                         "быть в одну строку")},
        {"file,centre\n ,A\n", QStringLiteral("строка 1, столбец file: пустое имя файла")},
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
    EXPECT_FALSE(planBatch(CsvTable{{QStringLiteral("top")}, {}}, &error));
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
    for (const QString &name : {QStringLiteral("заря.png"), QStringLiteral("восход.png"), QStringLiteral("север.png")}) {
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
