#pragma once
// Opening a PDF that is to be stamped, and what may stand in the way: a file that is no PDF, a
// password, damage (qpdf rebuilds what it can and says so), a digital signature that any change
// breaks. Objects are read from the file as they are needed, not all at once, so a document of
// many thousands of pages costs little memory until it is written.

#include <QString>
#include <memory>

class QPDF;

namespace velunor {

enum class PdfProblem {
    None,
    Unreadable,    // missing, a folder, no permission, or damaged beyond repair
    NotPdf,        // no "%PDF-" where a PDF starts
    NeedsPassword, // encrypted and no password given
    WrongPassword, // encrypted and the password given does not open it
};

struct PdfInput {
    PdfInput();
    PdfInput(PdfInput &&) noexcept;
    PdfInput &operator=(PdfInput &&) noexcept;
    ~PdfInput();

    std::unique_ptr<QPDF> pdf;
    PdfProblem problem = PdfProblem::None;
    QString error;         // Russian, names the file; empty when opened
    bool repaired = false; // qpdf had to rebuild damaged parts while opening
    QString repairNote;    // qpdf's first remark about the damage
};

// Opens path; the password is tried when the file is encrypted.
PdfInput openPdf(const QString &path, const QString &password = {});

// Whether the document carries a filled signature field (or a certification signature): any
// change of the file makes such a signature invalid.
bool hasDigitalSignature(QPDF &pdf);

} // namespace velunor
