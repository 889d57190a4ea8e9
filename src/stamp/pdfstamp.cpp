/*
 * Stamps marks onto a PDF with qpdf. Each mark's one-page PDF becomes a form XObject copied into
 * the document once. Every selected page gets a content stream that closes the page's own graphics
 * state and draws each mark with its own transform and ink state. stampPdf wraps the progress
 * callback. stampChecked refuses same-file output and signed input and turns exceptions into an
 * outcome. stampOpened resolves page selections, stamps page by page, gathers warnings and writes
 * the result directly or through flattenPages.
 */
#include "stamp/pdfstamp.h"

#include "document/exceptiontext.h"
#include "document/wholefile.h"
#include "stamp/markoutline.h"
#include "stamp/pdfoutput.h"
#include "stamp/pdfpages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <limits>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>
#include <string>

namespace velunor {

namespace {

// Pages named in one warning before the rest is only counted.
constexpr int ListedPages = 10;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A number for a content stream: fixed point whatever the locale, no trailing zeros.
std::string pdfNumber(double v)
{
    // Values within 1e-9 of zero become "0"; others are rounded to five decimals and stripped of
    // trailing zeros, so 0.5 gives "0.5", 2.0 gives "2" and 1.234567 gives "1.23457".
    // QByteArray::number always writes a dot.
    if (std::abs(v) < 1e-9)
        return "0";
    QByteArray text = QByteArray::number(v, 'f', 5);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text.toStdString();
}

QString pageList(const std::vector<int> &pages)
{
    QStringList numbers;
    // Pages are shown counted from 1 and only the first ListedPages are named: twelve pages give
    // ten numbers and then "и ещё 2".
    for (size_t i = 0; i < pages.size() && i < size_t(ListedPages); ++i)
        numbers << QString::number(pages[i] + 1);
    QString text = numbers.join(QStringLiteral(", "));
    if (pages.size() > size_t(ListedPages))
        text += QStringLiteral(" и ещё %1").arg(pages.size() - size_t(ListedPages));
    return text;
}

// A mark inside the document being stamped: its form XObject (stored once), the form's box in
// its own points, and the graphics state of its ink.
struct PlacedMark {
    // Points into the request's marks, which stay alive for the whole of stampOpened.
    const StampMark *mark = nullptr;
    QPDFObjectHandle form;
    QRectF box;
    QPDFObjectHandle inkState;
    // Page indices, ascending as PageSelection::pages gives them; the page loop consumes them in
    // order through nextPage.
    std::vector<int> pages;
    size_t nextPage = 0; // the first entry of pages not yet reached
    // Pages the mark partly extends past; like outsidePage, this only feeds warnings, and the mark
    // is still drawn there.
    std::vector<int> offPage;
    // Pages where the mark lies wholly outside the page.
    std::vector<int> outsidePage;
};

PlacedMark importMark(QPDF &target, const StampMark &mark)
{
    QPDF source;
    source.setSuppressWarnings(true);
    // The mark's stream data is copied at once, so its document need not outlive this call.
    source.setImmediateCopyFrom(true);
    // A mark PDF with no page makes at(0) throw, which ends in stampChecked's catch-all.
    source.processMemoryFile("mark", mark.pdf.constData(), size_t(mark.pdf.size()));
    QPDFPageObjectHelper page(source.getAllPages().at(0));
    // With false, no matrix for the page's /Rotate or /UserUnit is put into the form.
    QPDFObjectHandle form = page.getFormXObjectForPage(false);
    // Drawn as one transparency group: the ink's opacity and blend mode apply to the seal as a
    // whole, so where its own shapes overlap (a letter on a ring line) it is not darker.
    form.getDict().replaceKey("/Group", QPDFObjectHandle::parse("<< /Type /Group /S /Transparency >>"));
    PlacedMark placed;
    placed.mark = &mark;
    // The form and everything it refers to are copied into the target once; every stamped page
    // refers to this copy.
    placed.form = target.copyForeignObject(form);
    QPDFObjectHandle::Rectangle box = placed.form.getDict().getKey("/BBox").getArrayAsRectangle();
    placed.box = QRectF(QPointF(box.llx, box.lly), QPointF(box.urx, box.ury)).normalized();
    const MarkPlacement &p = mark.placement;
    // One ExtGState per mark: opacity 0.85 gives "/ca 0.85 /CA 0.85" for fill and stroke alike,
    // and /BM picks Multiply or Normal. As an indirect object it is shared by every page.
    std::string ink = "<< /Type /ExtGState /ca " + pdfNumber(p.opacity) + " /CA " + pdfNumber(p.opacity);
    ink += p.multiply ? " /BM /Multiply >>" : " /BM /Normal >>";
    placed.inkState = target.makeIndirectObject(QPDFObjectHandle::parse(ink));
    return placed;
}

// The page's resource dictionary of the given kind, made the page's own to add to (the rest of
// the document may share it).
QPDFObjectHandle ownSubResources(QPDFObjectHandle resources, const std::string &kind)
{
    QPDFObjectHandle sub = resources.getKey(kind);
    // The shallow copy replaces the entry, so new names reach only this page while the objects
    // they point to stay shared; a missing or non-dictionary entry becomes an empty dictionary.
    sub = sub.isDictionary() ? sub.shallowCopy() : QPDFObjectHandle::newDictionary();
    resources.replaceKey(kind, sub);
    return sub;
}

// Draws the marks on one page; the content that places them, or nothing when the page has no
// usable size.
bool stampPage(QPDF &pdf, QPDFPageObjectHelper &page, int index, std::vector<PlacedMark *> &marks,
               QPDFObjectHandle &openState, std::map<std::string, QPDFObjectHandle> &streams)
{
    // The frame is checked before anything changes, so a page without a usable MediaBox is left
    // untouched.
    const std::optional<PageFrame> frame = pageFrameOf(page);
    if (!frame)
        return false;
    // true asks qpdf for a page-owned copy when the resources are inherited or shared, so edits
    // stay on this page.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    QPDFObjectHandle xobjects = ownSubResources(resources, "/XObject");
    QPDFObjectHandle states = ownSubResources(resources, "/ExtGState");
    // Every name the page already uses; each new name is added so two marks on one page never
    // clash.
    std::set<std::string> names = resources.getResourceNames();
    int suffix = 1;
    // The page's own content ends with its graphics state restored ("Q" after the "q" put in
    // front), so the marks are drawn in the page's untouched user space.
    std::string content = "\nQ\n";
    const QSizeF seen = frame->seenSizeMm();
    for (PlacedMark *placed : marks) {
        const StampMark &mark = *placed->mark;
        const MarkPlacement &p = mark.placement;
        // The jitter depends on the page index, so offset and angle may differ from page to page.
        const PageJitter jitter = jitterFor(p.variation, index);
        const QPointF at = seenPoint(seen, p.from, p.atMm) + jitter.offsetMm;
        const double angle = p.rotateDeg + jitter.angleDeg;
        const double scale = p.scalePercent / 100.0;
        // The fit only decides which warning list the page joins.
        switch (markFit(seen, at, mark.outlineMm, mark.sizeMm, angle, scale)) {
        case MarkFit::Outside:
            placed->outsidePage.push_back(index);
            break;
        case MarkFit::Partly:
            placed->offPage.push_back(index);
            break;
        case MarkFit::Inside:
            break;
        }
        // The BBox corner is shifted to the origin, then markToUserSpace places, turns and scales
        // the form; m11 m12 m21 m22 dx dy are the a b c d e f of the cm operator.
        const QTransform t = QTransform::fromTranslate(-placed->box.left(), -placed->box.top()) *
                             markToUserSpace(*frame, at, placed->box.size(), angle, scale);
        const std::string formName = resources.getUniqueResourceName("/VelunorMark", suffix, &names);
        names.insert(formName);
        const std::string stateName = resources.getUniqueResourceName("/VelunorInk", suffix, &names);
        names.insert(stateName);
        xobjects.replaceKey(formName, placed->form);
        states.replaceKey(stateName, placed->inkState);
        // Each mark sits in its own q…Q so its ink and matrix do not carry over; marks are drawn
        // in request order, later ones over earlier.
        content += "q " + stateName + " gs " + pdfNumber(t.m11()) + " " + pdfNumber(t.m12()) + " " +
                   pdfNumber(t.m21()) + " " + pdfNumber(t.m22()) + " " + pdfNumber(t.dx()) + " " + pdfNumber(t.dy()) +
                   " cm " + formName + " Do Q\n";
    }
    // Pages stamped alike share one stream.
    QPDFObjectHandle &stream = streams[content];
    // A default handle means this exact text is new; the stream is made once and reused by every
    // later page with the same text.
    if (!stream.isInitialized())
        stream = pdf.newStream(content);
    // openState is the same "q" stream on every stamped page, put before the page's content; the
    // mark stream, opening with its "Q", goes after.
    page.addPageContents(openState, true);
    page.addPageContents(stream, false);
    return true;
}

StampOutcome stampOpened(QPDF &pdf, const StampRequest &request, StampOutcome outcome, const ProgressCallback &report)
{
    const std::vector<QPDFObjectHandle> &allPages = pdf.getAllPages();
    // pageCount and page indices are int, so a document with more pages than int holds is refused.
    if (allPages.size() > size_t(std::numeric_limits<int>::max())) {
        outcome.problem = StampProblem::Pages;
        outcome.error = QStringLiteral("В файле «%1» слишком много страниц.").arg(shown(request.input));
        return outcome;
    }
    outcome.pageCount = int(allPages.size());
    std::vector<PlacedMark> placed;
    placed.reserve(request.marks.size());
    for (const StampMark &mark : request.marks) {
        QString why;
        // Every selection is resolved against this document before any page is touched; the first
        // that fails ends the run with nothing written.
        std::optional<std::vector<int>> pages = mark.placement.pages.pages(outcome.pageCount, &why);
        if (!pages) {
            outcome.problem = StampProblem::Pages;
            outcome.error = QStringLiteral("Файл «%1», печать «%2»: %3.").arg(shown(request.input), mark.name, why);
            return outcome;
        }
        placed.push_back(importMark(pdf, mark));
        placed.back().pages = std::move(*pages);
    }
    QPDFObjectHandle openState = pdf.newStream(std::string("q\n"));
    std::map<std::string, QPDFObjectHandle> streams;
    std::vector<int> unsized;
    std::vector<int> stampedPages;
    std::vector<PlacedMark *> here;
    // Pages are visited in ascending order, so each mark's cursor advances at most one step per
    // page instead of searching its list.
    for (int index = 0; index < outcome.pageCount; ++index) {
        // Reported every 64 pages; qint64 keeps index * 100 from overflowing past about 21 million
        // pages.
        if (index % 64 == 0)
            report(QStringLiteral("Печать на страницах: "), int(qint64(index) * 100 / outcome.pageCount));
        here.clear();
        for (PlacedMark &p : placed) {
            if (p.nextPage < p.pages.size() && p.pages[p.nextPage] == index) {
                ++p.nextPage;
                here.push_back(&p);
            }
        }
        if (here.empty())
            continue;
        QPDFPageObjectHelper page(allPages[size_t(index)]);
        if (stampPage(pdf, page, index, here, openState, streams)) {
            ++outcome.pagesStamped;
            stampedPages.push_back(index);
        } else
            unsized.push_back(index);
    }
    if (!unsized.empty())
        outcome.warnings << QStringLiteral("Файл «%1»: у стр. %2 нет размера (MediaBox), печать там не поставлена.")
                                .arg(shown(request.input), pageList(unsized));
    for (const PlacedMark &p : placed) {
        if (!p.offPage.empty())
            outcome.warnings << QStringLiteral("Файл «%1»: печать «%2» выходит за край страницы (стр. %3).")
                                    .arg(shown(request.input), p.mark->name, pageList(p.offPage));
        if (!p.outsidePage.empty())
            outcome.warnings << QStringLiteral(
                                    "Файл «%1»: печать «%2» целиком вне страницы и не будет видна (стр. %3).")
                                    .arg(shown(request.input), p.mark->name, pageList(p.outsidePage));
    }
    // With no page stamped, nothing is written and the run fails.
    if (outcome.pagesStamped == 0) {
        outcome.problem = StampProblem::Pages;
        outcome.error =
            QStringLiteral("Файл «%1»: ни на одну страницу печать поставить нельзя.").arg(shown(request.input));
        return outcome;
    }

    std::exception_ptr failure;
    const auto write = [&](QIODevice &device) {
        return writeDocument(
            pdf, device, [&](int percent) { report(QStringLiteral("Запись файла: "), percent); }, &failure);
    };
    QString why;
    bool written = false;
    // Only the stamped page indices reach flattenPages, which writes request.output; its error
    // text is returned unchanged.
    if (request.flatten.isOn()) {
        // The stamped document goes to a temporary file first, from which the pages are rendered.
        QTemporaryFile stamped(QDir::temp().filePath(QStringLiteral("velunor-stamp-XXXXXX.pdf")));
        // A temporary file that cannot be opened or written leaves written false for the shared
        // handling below.
        if (!stamped.open()) {
            why = stamped.errorString();
        } else if (write(stamped) && stamped.flush()) {
            stamped.close();
            written = flattenPages(stamped.fileName(), request.output, stampedPages, request.flatten, request.password,
                                   &why, report);
            if (!written) {
                outcome.problem = StampProblem::Write;
                outcome.error = why;
                return outcome;
            }
        }
    } else {
        written = saveWholeFile(request.output, write, &why);
    }
    if (!written) {
        outcome.problem = StampProblem::Write;
        outcome.error = writeFailure(request.output, why);
        // A QPDFExc here means damage surfaced only when objects were read for writing, so an
        // input problem replaces the write error.
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const QPDFExc &e) {
                // Damage found only when the page data was read for writing.
                outcome.problem = StampProblem::Input;
                outcome.inputProblem = PdfProblem::Unreadable;
                outcome.error = QStringLiteral("Файл «%1» повреждён, и восстановить его не удалось: %2.")
                                    .arg(shown(request.input), QString::fromStdString(e.getMessageDetail()));
            } catch (...) {
                // The device refused the bytes: the reason is the system's, already in why.
            }
        }
        return outcome;
    }
    // Remarks qpdf made after openPdf collected its own; reported only when opening gave no damage
    // warning, so one file gets at most one.
    const std::vector<QPDFExc> late = pdf.getWarnings();
    if (!late.empty() && !outcome.repaired) {
        outcome.repaired = true;
        outcome.warnings << QStringLiteral(
                                "Файл «%1» повреждён; то, что удалось прочитать, записано (%2). Проверьте результат.")
                                .arg(shown(request.input), QString::fromStdString(late.front().getMessageDetail()));
    }
    return outcome;
}

// A stop asked through the caller's progress callback, on its way out of the library's code.
struct Stopped {};

StampOutcome stampChecked(const StampRequest &request, const ProgressCallback &report)
{
    StampOutcome outcome;
    // canonicalFilePath is empty for a missing file, so the check applies only to an existing
    // input and a missing output never matches.
    const QString inputPath = QFileInfo(request.input).canonicalFilePath();
    if (!request.replaceInput && !inputPath.isEmpty() && inputPath == QFileInfo(request.output).canonicalFilePath()) {
        outcome.problem = StampProblem::SameFile;
        outcome.error =
            QStringLiteral("Файл «%1» — это и исходный документ: он не будет перезаписан.").arg(shown(request.output));
        return outcome;
    }
    PdfInput input = openPdf(request.input, request.password);
    if (!input.pdf) {
        outcome.problem = StampProblem::Input;
        outcome.inputProblem = input.problem;
        outcome.error = input.error;
        return outcome;
    }
    outcome.repaired = input.repaired;
    if (input.repaired)
        outcome.warnings << QStringLiteral("Файл «%1» был повреждён и восстановлен (%2). Проверьте результат.")
                                .arg(shown(request.input), input.repairNote);
    try {
        // Stamping goes on despite a permission that forbids changes; the warning says that
        // restriction carries into the new file.
        if (input.pdf->isEncrypted() && !input.pdf->allowModifyOther())
            outcome.warnings << QStringLiteral("Автор файла «%1» запретил его изменять; печать поставлена, "
                                               "запрет сохранён в новом файле.")
                                    .arg(shown(request.input));
        if (hasDigitalSignature(*input.pdf)) {
            if (!request.allowSigned) {
                outcome.problem = StampProblem::Signed;
                outcome.error = QStringLiteral("Файл «%1» подписан электронной подписью: печать сделает подпись "
                                               "недействительной. Файл не изменён.")
                                    .arg(shown(request.input));
                return outcome;
            }
            outcome.warnings << QStringLiteral("Файл «%1» был подписан электронной подписью; в новом файле подпись "
                                               "недействительна.")
                                    .arg(shown(request.input));
        }
        // outcome, with its warnings so far, moves into stampOpened, which returns the final
        // outcome.
        return stampOpened(*input.pdf, request, std::move(outcome), report);
    } catch (const QPDFExc &e) {
        // qpdf reads objects lazily, so its errors can arise anywhere in checking or stamping; all
        // become an unreadable input.
        outcome.problem = StampProblem::Input;
        outcome.inputProblem = PdfProblem::Unreadable;
        outcome.error = QStringLiteral("Файл «%1» повреждён, и восстановить его не удалось: %2.")
                            .arg(shown(request.input), QString::fromStdString(e.getMessageDetail()));
    } catch (...) {
        // The Stopped thrown by the progress wrapper also lands here; stampPdf then rethrows the
        // stored stop instead of returning this outcome.
        outcome.problem = StampProblem::Input;
        outcome.inputProblem = PdfProblem::Unreadable;
        outcome.error = QStringLiteral("Файл «%1» не удалось обработать: %2.")
                            .arg(shown(request.input), exceptionText(std::current_exception()));
    }
    // A failed run carries only its error; warnings gathered earlier are dropped.
    outcome.warnings.clear();
    return outcome;
}

} // namespace

StampOutcome stampPdf(const StampRequest &request)
{
    // The callback's exception is kept and rethrown at the end, whatever the code in between made
    // of it (qpdf's writer and the file replacement catch everything).
    std::exception_ptr stop;
    // After the user's callback first throws, every later report returns at once, so the callback
    // is not called again.
    const ProgressCallback report = [&](const QString &stage, int percent) {
        if (!request.progress || stop)
            return;
        try {
            request.progress(stage, percent);
        } catch (...) {
            stop = std::current_exception();
            // Stopped unwinds through qpdf and the file code, which may swallow it; the callback's
            // own exception survives in stop.
            throw Stopped{};
        }
    };
    StampOutcome outcome = stampChecked(request, report);
    if (stop)
        std::rethrow_exception(stop);
    return outcome;
}

} // namespace velunor
