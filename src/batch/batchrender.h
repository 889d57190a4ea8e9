#pragma once
// Batch rendering: one seal per row of a table, the texts of the design replaced by the row's
// cells. Columns are named ring1.top, ring1.bottom, … ring50.bottom (one line of ring text
// each), centre (the centre lines, separated by line breaks or by "\n") and file (the name of
// the picture; the row number when there is no such column). A replaced text keeps the
// formatting of its first character.

#include "batch/csvtable.h"
#include "check/checkrules.h"
#include "document/sealdocument.h"
#include "output/vectorpage.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velunor {

struct BatchColumn {
    enum Kind { RingTop, RingBottom, Centre, File } kind = File;
    int ring = 0;
};

struct BatchPlan {
    CsvTable table;
    std::vector<BatchColumn> columns;
    int fileColumn = -1;
};

// Checks the header; an unknown or repeated column name is an error naming it.
std::optional<BatchPlan> planBatch(CsvTable table, QString *error);

// What is wrong with the cells of row `row` (0-based), naming the table's line and the column;
// empty when nothing is.
QString rowProblem(const BatchPlan &plan, int row);

// The design of row `row` (0-based): base with the row's texts, or nothing with
// rowProblem()'s message.
std::optional<SealDocument> rowDocument(const SealDocument &base, const BatchPlan &plan, int row, QString *error);

// The picture file name of a row (without folder), with the extension of format.
QString rowFileName(const BatchPlan &plan, int row, const QString &format);

// The formats batch rendering writes: pictures (png, bmp, jpg) at the batch's resolution, and
// pdf and svg drawn as vectors at the seal's true size.
QStringList batchFormats();
// pdf and svg: no resolution applies.
bool isVectorFormat(const QString &format);

// Side in pixels of a seal rendered at dpi.
int sideAtDpi(const SealDocument &doc, int dpi);

struct BatchOptions {
    QString folder;
    QString format = QStringLiteral("png");
    int dpi = 600;                       // of pictures; PDF and SVG are vectors
    VectorPage page = VectorPage::Stamp; // of PDF and SVG
    int threads = 0;                     // 0: as many as the machine has cores
    // Called from the calling thread's view of progress: rows done so far and the total.
    std::function<void(int done, int total)> progress;
    // With check, each row is checked under rules (after "Вписать" with fit); a row that fails is
    // listed in the report (CSV in folder: table line, file, findings) and, unless keepFailing, not
    // written. The command line turns both on.
    bool fit = false;
    bool check = false;
    bool keepFailing = false;
    CheckRules rules = rubberRules();
    QString reportName = QStringLiteral("report.csv"); // in folder
};

struct BatchResult {
    int written = 0;
    int listed = 0;     // rows that failed the check, listed in the report
    QStringList errors; // one line per row that failed
};

// Renders every row into options.folder, rows in parallel. Every row's cells and file name are
// checked before anything is drawn or written; each design is made when its row is drawn.
BatchResult renderBatch(const SealDocument &base, const BatchPlan &plan, const BatchOptions &options);

} // namespace velunor
