#include "batch/batchrender.h"

#include "document/exceptiontext.h"
#include "document/sealsize.h"
#include "document/wholefile.h"
#include "document/workerpool.h"
#include "output/bmpwriter.h"
#include "output/engraving.h"
#include "output/jpegwriter.h"
#include "output/outputsize.h"
#include "output/pngwriter.h"
#include "output/rasterresolution.h"
#include "output/sealexport.h"
#include "render/glyphassembly.h"
#include "render/preview.h"
#include "text/richtext.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace velunor {

namespace {

constexpr int MaxLineLength = 1000;
// More lines than any seal's centre holds; a cell of millions of lines is refused at once.
constexpr int MaxCentreLines = 100;

// The style a replaced text keeps: its first character's, or the text's first, or the
// editor's default.
CharStyle firstStyle(const RichText &text, int line)
{
    const QList<RichChar> chars = text.lineChars(line);
    if (!chars.isEmpty())
        return chars.first();
    for (int i = 0; i < text.lineCount(); ++i) {
        const QList<RichChar> any = text.lineChars(i);
        if (!any.isEmpty())
            return any.first();
    }
    return CharStyle::fromFormat(RichText::defaultCharFormat());
}

void appendLine(RichText &out, const QList<RichChar> &chars)
{
    for (const RichChar &c : chars)
        out.append(QString(c.ch), c);
}

// text with line `line` replaced by value in one style; missing lines before it are added empty.
RichText withLine(const RichText &text, int line, const QString &value)
{
    const CharStyle style = firstStyle(text, line);
    const int lines = std::max(textLineCount(text), line + 1);
    RichText out;
    out.clear(style);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            out.append(QStringLiteral("\n"), i == line ? style : firstStyle(text, i));
        if (i == line)
            out.append(value, style);
        else
            appendLine(out, text.lineChars(i));
    }
    return out;
}

// The line of the table text a row starts on, as an editor shows it.
int lineOfRow(const CsvTable &table, int row)
{
    // A table made in code has no lines: its header is line 1 and no line is blank.
    return table.rowLines.value(row, row + 2);
}

QString cellError(const CsvTable &table, int row, const QString &column, const QString &why)
{
    return QStringLiteral("строка %1 таблицы, столбец %2: %3").arg(lineOfRow(table, row)).arg(column, why);
}

// The file of one seal: PDF and SVG drawn as vectors at true size, the way the program's own
// export draws them; pictures carry the resolution that gives the seal's size.
QByteArray sealFile(const SealDocument &doc, const QString &format, int dpi)
{
    if (isVectorFormat(format)) {
        ExportOptions options;
        options.format = format == QLatin1String("pdf") ? ExportFormat::Pdf : ExportFormat::Svg;
        options.source = ExportSource::Design;
        return exportSeal(doc, QImage(), options);
    }
    const int side = sideAtDpi(doc, dpi);
    QImage picture(side, side, QImage::Format_RGB32);
    preview(doc, picture, true);
    setTrueSize(picture, doc.sealSizeMm);
    if (format == QLatin1String("bmp")) {
        const int32_t ppm = dotsPerMetre(side, doc.sealSizeMm);
        return writeBmp(picture, ppm, ppm);
    }
    if (format == QLatin1String("jpg"))
        return writeJpeg(picture, SealJpegQuality, jfifDensity(side, doc.sealSizeMm));
    QByteArray bytes;
    // The palette writer: the same pixels as a 24-bit PNG in a fraction of the time and size.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return writePng(std::move(picture), buffer) ? bytes : QByteArray();
}

} // namespace

std::optional<BatchPlan> planBatch(CsvTable table, QString *error)
{
    BatchPlan plan;
    static const QRegularExpression ringColumn(QStringLiteral("^ring([0-9]+)\\.(top|bottom)$"));
    QStringList seen;
    for (int i = 0; i < table.header.size(); ++i) {
        const QString &name = table.header[i];
        BatchColumn column;
        const QRegularExpressionMatch m = ringColumn.match(name);
        if (m.hasMatch()) {
            column.ring = m.captured(1).toInt();
            column.kind = m.captured(2) == QLatin1String("top") ? BatchColumn::RingTop : BatchColumn::RingBottom;
            if (column.ring < 1 || column.ring > RingLineCount) {
                if (error)
                    *error = QStringLiteral("столбец %1: строк по кругу от 1 до %2").arg(name).arg(RingLineCount);
                return std::nullopt;
            }
        } else if (name == QLatin1String("centre")) {
            column.kind = BatchColumn::Centre;
        } else if (name == QLatin1String("file")) {
            column.kind = BatchColumn::File;
            plan.fileColumn = i;
        } else {
            if (error)
                *error = QStringLiteral("столбец %1 (номер %2): неизвестное имя; ожидаются ring1.top, ring1.bottom, "
                                        "…, centre, file")
                             .arg(name.isEmpty() ? QStringLiteral("без имени") : name)
                             .arg(i + 1);
            return std::nullopt;
        }
        if (seen.contains(name)) {
            if (error)
                *error = QStringLiteral("столбец %1 повторяется").arg(name);
            return std::nullopt;
        }
        seen << name;
        plan.columns.push_back(column);
    }
    plan.table = std::move(table);
    return plan;
}

namespace {

// A cell as the design takes it: "\n" written out, and Windows line ends, are line breaks.
QString cellValue(const BatchPlan &plan, int row, size_t column)
{
    QString value = plan.table.rows.at(row)[int(column)];
    value.replace(QLatin1String("\\n"), QLatin1String("\n"));
    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return value;
}

} // namespace

QString rowProblem(const BatchPlan &plan, int row)
{
    for (size_t i = 0; i < plan.columns.size(); ++i) {
        const QString value = cellValue(plan, row, i);
        auto fail = [&](const QString &why) { return cellError(plan.table, row, plan.table.header[int(i)], why); };
        switch (plan.columns[i].kind) {
        case BatchColumn::RingTop:
        case BatchColumn::RingBottom:
            if (value.contains(QLatin1Char('\n')))
                return fail(QStringLiteral("текст строки по кругу должен быть в одну строку"));
            if (value.size() > MaxLineLength)
                return fail(QStringLiteral("длиннее %1 символов").arg(MaxLineLength));
            break;
        case BatchColumn::Centre: {
            if (value.count(QLatin1Char('\n')) >= MaxCentreLines)
                return fail(QStringLiteral("больше %1 строк центра").arg(MaxCentreLines));
            const QStringList lines = value.split(QLatin1Char('\n'));
            if (std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.size() > MaxLineLength; }))
                return fail(QStringLiteral("строка центра длиннее %1 символов").arg(MaxLineLength));
            break;
        }
        case BatchColumn::File: {
            const QString trimmed = value.trimmed();
            static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
            if (trimmed.isEmpty())
                return fail(QStringLiteral("пустое имя файла"));
            if (trimmed.contains(forbidden) || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
                return fail(
                    QStringLiteral("имя файла «%1» недопустимо (без папок и знаков / \\ : * ? \" < > |)").arg(trimmed));
            break;
        }
        }
    }
    return {};
}

std::optional<SealDocument> rowDocument(const SealDocument &base, const BatchPlan &plan, int row, QString *error)
{
    if (const QString problem = rowProblem(plan, row); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    SealDocument doc = base;
    for (size_t i = 0; i < plan.columns.size(); ++i) {
        const BatchColumn &column = plan.columns[i];
        const QString value = cellValue(plan, row, i);
        switch (column.kind) {
        case BatchColumn::RingTop:
        case BatchColumn::RingBottom: {
            RichText &text = column.kind == BatchColumn::RingTop ? doc.topText : doc.bottomText;
            text = withLine(text, column.ring - 1, value);
            break;
        }
        case BatchColumn::Centre: {
            const CharStyle style = firstStyle(doc.centreText, 0);
            doc.centreText.clear(style);
            doc.centreText.append(value, style);
            break;
        }
        case BatchColumn::File:
            break;
        }
    }
    return doc;
}

QString rowFileName(const BatchPlan &plan, int row, const QString &format)
{
    QString name;
    if (plan.fileColumn >= 0) {
        name = plan.table.rows.at(row).at(plan.fileColumn).trimmed();
    } else {
        const int digits = int(QString::number(plan.table.rows.size()).size());
        name = QStringLiteral("%1").arg(row + 1, digits, 10, QLatin1Char('0'));
    }
    const QString suffix = QLatin1Char('.') + format;
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
}

bool isVectorFormat(const QString &format)
{
    return format == QLatin1String("pdf") || format == QLatin1String("svg");
}

QStringList batchFormats()
{
    return {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("pdf"),
            QStringLiteral("svg")};
}

int sideAtDpi(const SealDocument &doc, int dpi)
{
    return pixelsAtDpi(doc.sealSizeMm, dpi);
}

BatchResult renderBatch(const SealDocument &base, const BatchPlan &plan, const BatchOptions &options)
{
    BatchResult result;
    if (const QString problem = sealSizeProblem(base.sealSizeMm); !problem.isEmpty()) {
        result.errors << problem;
        return result;
    }
    // The rows change only texts: one look at the size serves them all.
    if (!isVectorFormat(options.format))
        if (const QString problem = outputDpiProblem(base.sealSizeMm, options.dpi); !problem.isEmpty()) {
            result.errors << problem;
            return result;
        }
    // Every row's cells and file name are checked before anything is written; the designs are
    // made by the workers as they draw, so memory stays flat however long the table is.
    const int total = int(plan.table.rows.size());
    std::vector<QString> names;
    names.reserve(size_t(total));
    QSet<QString> taken;
    for (int row = 0; row < total; ++row) {
        if (const QString problem = rowProblem(plan, row); !problem.isEmpty())
            result.errors << problem;
        names.push_back(rowFileName(plan, row, options.format));
        const QString key = names.back().toCaseFolded();
        if (taken.contains(key))
            result.errors << cellError(plan.table, row, QStringLiteral("file"),
                                       QStringLiteral("имя «%1» уже занято").arg(names.back()));
        taken.insert(key);
    }
    if (!result.errors.isEmpty())
        return result;

    const QDir folder(options.folder);
    std::mutex lock;
    runOnWorkers(
        total, options.threads,
        [&](int row) {
            QString why = QStringLiteral("печать не нарисована");
            bool ok = false;
            try {
                const std::optional<SealDocument> doc = rowDocument(base, plan, row, &why);
                const QByteArray bytes = doc ? sealFile(*doc, options.format, options.dpi) : QByteArray();
                ok = !bytes.isEmpty() && saveWholeFile(folder.filePath(names[size_t(row)]), bytes, &why);
            } catch (...) {
                // Thrown out of a worker thread it would end the program; the row fails instead.
                why = exceptionText(std::current_exception());
            }
            const std::lock_guard<std::mutex> guard(lock);
            if (ok)
                ++result.written;
            else
                result.errors << QStringLiteral("строка %1 таблицы: не удалось записать %2: %3")
                                     .arg(lineOfRow(plan.table, row))
                                     .arg(names[size_t(row)], why);
        },
        options.progress, 50);
    return result;
}

} // namespace velunor
