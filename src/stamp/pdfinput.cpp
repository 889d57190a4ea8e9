#include "stamp/pdfinput.h"

#include "document/exceptiontext.h"
#include "document/wholefile.h"

#include <QDir>
#include <QFile>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <vector>

namespace velunor {

namespace {

// PDF readers accept the header anywhere in the first kilobyte (some writers put junk before it).
constexpr qint64 HeaderWindow = 1024;
// A signature field sits a few levels deep; a field tree deeper or larger than this is damage.
constexpr int MaxFieldDepth = 32;
constexpr int MaxFieldsVisited = 100000;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

PdfInput::PdfInput() = default;
PdfInput::PdfInput(PdfInput &&) noexcept = default;
PdfInput &PdfInput::operator=(PdfInput &&) noexcept = default;
PdfInput::~PdfInput() = default;

PdfInput openPdf(const QString &path, const QString &password)
{
    PdfInput input;
    const auto fail = [&](PdfProblem problem, const QString &error) {
        input.pdf.reset();
        input.problem = problem;
        input.error = error;
        return std::move(input);
    };
    if (const QString problem = readableFileProblem(path); !problem.isEmpty())
        return fail(PdfProblem::Unreadable, readFailure(path, problem));
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(PdfProblem::Unreadable, readFailure(path, file.errorString()));
        if (!file.read(HeaderWindow).contains("%PDF-"))
            return fail(PdfProblem::NotPdf, QStringLiteral("Файл «%1» — не PDF.").arg(shown(path)));
    }
    input.pdf = std::make_unique<QPDF>();
    // Its remarks are collected and reported in Russian instead of going to standard error.
    input.pdf->setSuppressWarnings(true);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray secret = password.toUtf8();
    try {
        input.pdf->processFile(name.constData(), password.isEmpty() ? nullptr : secret.constData());
    } catch (const QPDFExc &e) {
        if (e.getErrorCode() == qpdf_e_password) {
            if (password.isEmpty())
                return fail(PdfProblem::NeedsPassword,
                            QStringLiteral("Файл «%1» зашифрован: чтобы его открыть, нужен пароль.").arg(shown(path)));
            return fail(PdfProblem::WrongPassword, QStringLiteral("Пароль не подходит к файлу «%1».").arg(shown(path)));
        }
        return fail(PdfProblem::Unreadable, QStringLiteral("Файл «%1» повреждён, и восстановить его не удалось: %2.")
                                                .arg(shown(path), QString::fromStdString(e.getMessageDetail())));
    } catch (...) {
        return fail(PdfProblem::Unreadable, readFailure(path, exceptionText(std::current_exception())));
    }
    const std::vector<QPDFExc> warnings = input.pdf->getWarnings();
    if (!warnings.empty()) {
        input.repaired = true;
        input.repairNote = QString::fromStdString(warnings.front().getMessageDetail());
    }
    return input;
}

bool hasDigitalSignature(QPDF &pdf)
{
    QPDFObjectHandle root = pdf.getRoot();
    // A certification (DocMDP) or usage-rights signature lives in /Perms.
    QPDFObjectHandle perms = root.getKey("/Perms");
    if (perms.isDictionary() && !perms.getKeys().empty())
        return true;
    QPDFObjectHandle form = root.getKey("/AcroForm");
    if (!form.isDictionary())
        return false;
    // Walk the field tree by hand: the form helper of qpdf would visit every page's annotations.
    struct Pending {
        QPDFObjectHandle field;
        int depth;
        bool sigType; // /FT /Sig inherited from a parent
    };
    std::vector<Pending> stack;
    QPDFObjectHandle fields = form.getKey("/Fields");
    if (!fields.isArray())
        return false;
    for (int i = 0, n = fields.getArrayNItems(); i < n; ++i)
        stack.push_back({fields.getArrayItem(i), 0, false});
    int visited = 0;
    while (!stack.empty() && ++visited <= MaxFieldsVisited) {
        Pending p = stack.back();
        stack.pop_back();
        if (!p.field.isDictionary())
            continue;
        QPDFObjectHandle type = p.field.getKey("/FT");
        const bool sig = type.isName() ? type.getName() == "/Sig" : p.sigType;
        if (sig && p.field.getKey("/V").isDictionary())
            return true;
        QPDFObjectHandle kids = p.field.getKey("/Kids");
        if (kids.isArray() && p.depth < MaxFieldDepth) {
            for (int i = 0, n = kids.getArrayNItems(); i < n; ++i)
                stack.push_back({kids.getArrayItem(i), p.depth + 1, sig});
        }
    }
    return false;
}

} // namespace velunor
