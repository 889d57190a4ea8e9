// Stamping existing PDF files as a user runs it: the whole velunor-cli process (start, drawing the
// seal, reading, stamping and writing the document) on one page of a 100-page contract, on all
// of its pages, and on a folder of 1000 one-page files. The in-process stamping of the same
// contract shows what of the time is the program's start and the seal's drawing.
#include "document/parameterfile.h"
#include "stamp/pdfstamp.h"
#include "stamp/stampfolder.h"
#include "templates/sealtemplates.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <vector>

using namespace velunor;

namespace {

// The documents, made once for all benchmarks.
struct Fixture {
    QTemporaryDir dir;
    QString design;
    QString contract; // 100 pages of text
    QString folder;   // 1000 one-page files
    QString huge;     // 50 000 small pages

    Fixture()
    {
        design = dir.filePath(QStringLiteral("seal.v80"));
        saveParameterFile(*buildTemplate(QStringLiteral("round")), design);
        contract = dir.filePath(QStringLiteral("contract.pdf"));
        writeText(contract, 100);
        folder = dir.filePath(QStringLiteral("in"));
        QDir().mkpath(folder);
        const QString one = dir.filePath(QStringLiteral("one.pdf"));
        writeText(one, 1);
        for (int i = 0; i < 1000; ++i)
            QFile::copy(one, QStringLiteral("%1/letter-%2.pdf").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
        huge = dir.filePath(QStringLiteral("huge.pdf"));
        writeManyPages(huge, 50000);
    }

    // A file of many pages that share one line of text, written by hand (Qt's writer would take
    // minutes for it).
    static void writeManyPages(const QString &path, int pages)
    {
        QByteArray pdf = "%PDF-1.4\n";
        std::vector<qsizetype> offsets;
        const auto object = [&](const QByteArray &body) {
            offsets.push_back(pdf.size());
            pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
        };
        object("<< /Type /Catalog /Pages 2 0 R >>");
        QByteArray kids;
        for (int i = 0; i < pages; ++i)
            kids += QByteArray::number(5 + i) + " 0 R ";
        object("<< /Type /Pages /Count " + QByteArray::number(pages) + " /MediaBox [0 0 595 842] /Kids [" + kids +
               "] >>");
        const QByteArray text = "BT /F1 12 Tf 60 780 Td (A page of a long register) Tj ET";
        object("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream");
        object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        for (int i = 0; i < pages; ++i)
            object("<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 4 0 R >> >> /Contents 3 0 R >>");
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const qsizetype at : offsets)
            pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(pdf);
    }

    static void writeText(const QString &path, int pages)
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(42);
        painter.setFont(font);
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                writer.newPage();
            for (int line = 0; line < 45; ++line)
                painter.drawText(QPointF(150, 200 + line * 75),
                                 QStringLiteral("Страница %1, пункт %2: стороны договорились о нижеследующем.")
                                     .arg(p + 1)
                                     .arg(line + 1));
        }
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

double peakChildMiB()
{
    // ru_maxrss of children is the largest of any child so far.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool runCli(const QStringList &args)
{
    QProcess cli;
    cli.start(qEnvironmentVariable("VELUNOR_CLI", QStringLiteral(VELUNOR_CLI_PATH)), args);
    return cli.waitForFinished(600000) && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
}

void BM_CliStampContract(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString pages = state.range(0) == 1 ? QStringLiteral("first") : QStringLiteral("all");
    const QStringList args = {QStringLiteral("stamp"),
                              f.design,
                              f.contract,
                              QStringLiteral("-o"),
                              f.dir.filePath(QStringLiteral("out.pdf")),
                              QStringLiteral("--pages"),
                              pages,
                              QStringLiteral("--multiply"),
                              QStringLiteral("--tilt"),
                              QStringLiteral("5"),
                              QStringLiteral("--seed"),
                              QStringLiteral("1")};
    for (auto _ : state) {
        if (!runCli(args)) {
            state.SkipWithError("velunor-cli failed");
            break;
        }
    }
    state.SetLabel(QStringLiteral("%1 of 100 pages").arg(state.range(0)).toStdString());
}

void BM_CliStampFolder(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("out"));
    const QStringList args = {QStringLiteral("stamp"), f.design, f.folder,
                              QStringLiteral("-o"),    out,      QStringLiteral("--multiply")};
    for (auto _ : state) {
        if (!runCli(args)) {
            state.SkipWithError("velunor-cli failed");
            break;
        }
    }
    state.counters["files_per_s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A register of 50 000 pages, every page stamped: memory grows with the page count (qpdf keeps
// each page's dictionary once read), never with the pages' content.
void BM_CliStampHugeFile(benchmark::State &state)
{
    Fixture &f = fixture();
    const QStringList args = {QStringLiteral("stamp"),
                              f.design,
                              f.huge,
                              QStringLiteral("-o"),
                              f.dir.filePath(QStringLiteral("huge-out.pdf")),
                              QStringLiteral("--tilt"),
                              QStringLiteral("5"),
                              QStringLiteral("--seed"),
                              QStringLiteral("9")};
    for (auto _ : state) {
        if (!runCli(args)) {
            state.SkipWithError("velunor-cli failed");
            break;
        }
    }
    state.counters["peak_MiB"] = peakChildMiB();
}

// The stamping alone, in process, with the seal drawn beforehand.
void BM_StampContractInProcess(benchmark::State &state)
{
    Fixture &f = fixture();
    StampRequest request;
    request.input = f.contract;
    request.output = f.dir.filePath(QStringLiteral("inprocess.pdf"));
    StampMark seal = *sealMark(*buildTemplate(QStringLiteral("round")), QStringLiteral("seal"));
    seal.placement.pages = *PageSelection::parse(state.range(0) == 1 ? QStringLiteral("first") : QStringLiteral("all"));
    request.marks.push_back(seal);
    for (auto _ : state) {
        if (!stampPdf(request).ok()) {
            state.SkipWithError("stamping failed");
            break;
        }
    }
}

// Drawing the seal as the stamp's form (what every command run pays once).
void BM_SealMark(benchmark::State &state)
{
    const SealDocument doc = *buildTemplate(QStringLiteral("round"));
    for (auto _ : state)
        benchmark::DoNotOptimize(sealMark(doc, QStringLiteral("seal")));
}

} // namespace

BENCHMARK(BM_CliStampContract)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliStampFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_CliStampHugeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_StampContractInProcess)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SealMark)->Unit(benchmark::kMillisecond)->UseRealTime();
