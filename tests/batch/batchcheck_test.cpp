// Batch rows fitted and checked: every seal written passes the check or is listed in the report,
// and a listed row is not written unless asked.
#include "batch/batchrender.h"
#include "check/designcheck.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "fit/provenfit.h"
#include "text/richtext.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

CharStyle style(double points)
{
    CharStyle s;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.pointSize = points;
    s.bold = true;
    return s;
}

// A small seal keeps each check short: one ring and a centre word.
SealDocument smallSeal()
{
    SealDocument doc;
    doc.sealSizeMm = 30;
    doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = 14;
    doc.pictureEnabled.fill(0);
    doc.ringLine(1).topIndentMm = doc.ringLine(1).bottomIndentMm = 0.6;
    doc.topText.clear(style(13));
    doc.topText.append(QStringLiteral("НАЗВАНИЕ"), style(13));
    doc.bottomText.clear(style(13));
    doc.bottomText.append(QStringLiteral("ГОРОД"), style(13));
    doc.centreText.clear(style(10));
    doc.centreText.append(QStringLiteral("ПЕЧАТЬ"), style(10));
    doc.centreMmPerPoint = 0.3;
    return doc;
}

// 20 company names from 10 to 114 characters.
QByteArray table()
{
    const QString words = QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО СТРОИТЕЛЬНО-МОНТАЖНАЯ КОМПАНИЯ СЕВЕРНАЯ ЗВЕЗДА ГОРОДА "
                                         "ВОЛОГДЫ И АРХАНГЕЛЬСКА ФИЛИАЛ НОМЕР ДВА ПО СЕВЕРО-ЗАПАДУ");
    QByteArray csv = "ring1.top,file\n";
    for (int i = 0; i < 20; ++i) {
        const int length = 10 + i * (114 - 10) / 19;
        csv += words.left(length).trimmed().toUtf8() + ",seal" + QByteArray::number(i + 1) + "\n";
    }
    return csv;
}

struct Listed {
    int line;
    QString file;
    QString findings;
};

// The report's rows (the header left out); findings hold no comma-free quoting surprises here.
std::vector<Listed> readReport(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.value(0), QStringLiteral("line,file,findings"));
    std::vector<Listed> rows;
    for (const QString &line : lines.mid(1)) {
        const QStringList parts = line.split(QLatin1Char(','));
        EXPECT_GE(parts.size(), 3) << line.toStdString();
        rows.push_back({parts.value(0).toInt(), parts.value(1), parts.mid(2).join(QLatin1Char(','))});
    }
    return rows;
}

} // namespace

TEST(BatchCheck, EverySealWrittenPassesOrIsListed)
{
    QString error;
    const std::optional<CsvTable> csv = readCsv(table(), &error);
    ASSERT_TRUE(csv) << error.toStdString();
    const std::optional<BatchPlan> plan = planBatch(*csv, &error);
    ASSERT_TRUE(plan) << error.toStdString();
    QTemporaryDir dir;
    BatchOptions options;
    options.folder = dir.path();
    options.dpi = 150;
    options.fit = options.check = true;
    options.rules = builtInRules().at(2); // "Полимер"
    const BatchResult result = renderBatch(smallSeal(), *plan, options);
    ASSERT_TRUE(result.errors.isEmpty()) << result.errors.join(QLatin1Char('\n')).toStdString();

    const std::vector<Listed> listed = readReport(QDir(dir.path()).filePath(QStringLiteral("report.csv")));
    EXPECT_EQ(int(listed.size()), result.listed);
    EXPECT_EQ(result.written + result.listed, 20);
    // The short names fit; the longest cannot, and are told with the line they stand on.
    EXPECT_GT(result.written, 2);
    EXPECT_GT(result.listed, 0);
    QSet<QString> failing;
    for (const Listed &l : listed) {
        EXPECT_GE(l.line, 2);
        EXPECT_LE(l.line, 21);
        EXPECT_EQ(l.file, QStringLiteral("seal%1.png").arg(l.line - 1));
        EXPECT_FALSE(l.findings.trimmed().isEmpty());
        failing.insert(l.file);
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(l.file))) << l.file.toStdString();
    }
    // Every row not listed was written, and what was written is a seal the check passes: the
    // longest such row, fitted as the batch fits it, is clean.
    int longest = -1;
    for (int row = 0; row < 20; ++row) {
        const QString name = rowFileName(*plan, row, QStringLiteral("png"));
        if (failing.contains(name))
            continue;
        EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(name))) << name.toStdString();
        longest = row;
    }
    ASSERT_GE(longest, 0);
    std::optional<SealDocument> doc = rowDocument(smallSeal(), *plan, longest, &error);
    ASSERT_TRUE(doc);
    const FitReport fitted = fitDesignToRules(*doc, options.rules);
    EXPECT_TRUE(fitted.passed) << fitSummary(fitted).toStdString();
    EXPECT_EQ(checkDesign(*doc, options.rules).faultCount(), 0);
}

TEST(BatchCheck, KeepGoingWritesListedRowsToo)
{
    QString error;
    const std::optional<BatchPlan> plan =
        planBatch(*readCsv(QStringLiteral("ring1.top\n%1\n")
                               .arg(QString(QStringLiteral("ОЧЕНЬ ДЛИННОЕ НАЗВАНИЕ ")).repeated(6))
                               .toUtf8(),
                           &error),
                  &error);
    ASSERT_TRUE(plan);
    QTemporaryDir dir;
    BatchOptions options;
    options.folder = dir.path();
    options.dpi = 150;
    options.check = options.keepFailing = true; // fit left off: the check alone lists the row
    const BatchResult result = renderBatch(smallSeal(), *plan, options);
    EXPECT_EQ(result.listed, 1);
    EXPECT_EQ(result.written, 1);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("1.png"))));
    EXPECT_EQ(readReport(QDir(dir.path()).filePath(QStringLiteral("report.csv"))).size(), 1u);
}
