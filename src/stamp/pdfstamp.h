#pragma once
// Putting marks on the pages of an existing PDF and writing the result to a new file. Each mark
// becomes one form XObject stored once however many pages show it; a page gets a short content
// stream that draws it in place (with its opacity and blend mode), after the page's own content,
// which is wrapped so its graphics state cannot leak into the stamp. Nothing else of the document
// changes: text, fonts, annotations, form fields, outlines and metadata are written as they were.
// Nothing is written when the input cannot be stamped.
//
// Stamping has a folder of its own rather than a place in src/output: output writes files the
// program draws itself from a design, while stamping reads and rewrites documents made
// elsewhere, with a library nothing else uses (qpdf) and hazards of its own (passwords, damage,
// signatures, huge page counts). It sits on top of output, taking the seal from the PDF export.

#include "render/preview.h"
#include "stamp/flatten.h"
#include "stamp/pdfinput.h"
#include "stamp/stampmark.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velunor {

struct StampRequest {
    QString input;
    QString output;
    QString password;          // for an encrypted input
    bool allowSigned = false;  // stamp a signed document although the signature breaks
    bool replaceInput = false; // output may be the input itself (replaced once complete)
    std::vector<StampMark> marks;
    FlattenOptions flatten; // the stamped pages written as pictures of themselves
    // Hears the stages (pages, writing, flattening) with their percent. Whatever it throws stops
    // the work, leaves nothing written and comes out of stampPdf unchanged (a window's "Стоп").
    ProgressCallback progress;
};

enum class StampProblem {
    None,
    Input,    // see inputProblem
    Signed,   // signed and not allowed
    Pages,    // a page selection does not fit the document
    SameFile, // the output is the input and that was not asked for
    Write,    // the output could not be written
};

struct StampOutcome {
    StampProblem problem = StampProblem::None;
    PdfProblem inputProblem = PdfProblem::None;
    QString error;         // Russian, names the file; empty on success
    QStringList warnings;  // repaired input, marks off the page, a broken signature
    bool repaired = false; // the input was damaged and rebuilt
    int pageCount = 0;
    int pagesStamped = 0;

    bool ok() const { return problem == StampProblem::None; }
};

StampOutcome stampPdf(const StampRequest &request);

} // namespace velunor
