#include "tools/screenshots/guidepictures.h"

#include "check/designcheck.h"
#include "check/findingmarks.h"
#include "gui/creation/creationpage.h"
#include "gui/main/aboutwindow.h"
#include "gui/main/checkwindow.h"
#include "gui/main/exportdialog.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "gui/main/templategallery.h"
#include "output/sealexport.h"
#include "output/sheetpdf.h"
#include "output/worddocument.h"
#include "templates/sealtemplates.h"
#include "text/richtext.h"
#include "tools/screenshots/driving.h"
#include "widgets/fontdialog.h"
#include "widgets/sealtextedit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextStream>
#include <QToolButton>
#include <QWindow>

namespace velunor {

using namespace drive;

namespace {

// The walk-through's organisation: longer than the template's, so it needs "Вписать".
const QString OwnName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ РАССВЕТ");

// The check runs in the background: a picture of it waits for its findings (and for a check a
// change of the rules started already).
void checkAndWait(CheckWindow *check)
{
    while (check->job().running())
        settle(50);
    check->runCheck();
    while (check->job().running())
        settle(50);
    settle();
}

class Pictures {
public:
    explicit Pictures(const QString &folder) : m_dir(folder) {}

    void save(const QImage &image, const QString &name)
    {
        if (image.isNull() || !image.save(m_dir.filePath(name))) {
            QTextStream(stderr) << "could not make " << name << "\n";
            m_ok = false;
        }
    }
    void save(QWidget *widget, const QString &name) { save(widget->grab().toImage(), name); }
    void saveFile(const QByteArray &bytes, const QString &name)
    {
        QFile f(m_dir.filePath(name));
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            QTextStream(stderr) << "could not write " << name << "\n";
            m_ok = false;
        }
    }
    void fail(const QString &why)
    {
        QTextStream(stderr) << why << "\n";
        m_ok = false;
    }
    bool ok() const { return m_ok; }

private:
    QDir m_dir;
    bool m_ok = true;
};

void showPage(MainWindow &window, int index)
{
    window.notebook()->setCurrentIndex(index);
    settle();
}

// The first line of an editor replaced by text, typed as a user would.
void replaceFirstLine(SealTextEdit *editor, const QString &text)
{
    enter(editor);
    const int end = editor->document()->firstBlock().length() - 1;
    select(editor, 0, end);
    type(editor, text);
}

// The part of a marked check picture around one finding, at least 8 mm wide so the reader sees
// where on the seal it is; of a finding that runs round the seal, its top, unmarked.
QImage findingPicture(const CheckResult &result, int index)
{
    const QRectF box = result.findings[size_t(index)].boxMm;
    const bool roundTheSeal = std::max(box.width(), box.height()) > 12;
    // Filled, a finding round the whole seal would tint all of the picture.
    const QImage marked = markFindings(result, roundTheSeal ? -1 : index);
    QRectF cropMm;
    if (roundTheSeal)
        cropMm = QRectF(box.center().x() - 5, box.top() - 1, 10, 10);
    else {
        const double side = std::max({box.width(), box.height(), 8.0}) + 2;
        cropMm = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    const QRect crop = result.toPixel(cropMm).toAlignedRect().intersected(marked.rect());
    return marked.copy(crop).scaled(360, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Designs that each show one kind of finding under the rubber rules, made from the round template.
std::vector<std::pair<FindingKind, SealDocument>> findingExamples()
{
    const SealDocument round = *buildTemplate(QStringLiteral("round"));
    std::vector<std::pair<FindingKind, SealDocument>> list;
    auto add = [&](FindingKind kind, auto change) {
        SealDocument doc = round;
        change(doc);
        list.emplace_back(kind, std::move(doc));
    };
    add(FindingKind::ThinStroke, [](SealDocument &d) { d.frameLine2Mm = 0.05; });
    // Angle quotes: their two strokes stand closer than rubber can keep apart.
    add(FindingKind::NarrowGap, [](SealDocument &d) {
        QTextCursor name(d.topText.document().firstBlock());
        name.movePosition(QTextCursor::EndOfBlock);
        name.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        name.insertText(QStringLiteral("«ЛЕС»"));
    });
    add(FindingKind::SmallLetter, [](SealDocument &d) {
        QTextCursor all(&d.bottomText.document());
        all.select(QTextCursor::Document);
        QTextCharFormat small;
        small.setFontPointSize(5);
        all.mergeCharFormat(small);
    });
    add(FindingKind::TextOverlap, [](SealDocument &d) { d.ringLine(1).charWidthPercent = 140; });
    add(FindingKind::TextAtLine, [](SealDocument &d) { d.ringLine(1).topIndentMm = 0; });
    // A negative indent moves the outer ring out over the frame and the outline.
    add(FindingKind::TextBeyondOutline, [](SealDocument &d) { d.ringLine(1).topIndentMm = -2; });
    add(FindingKind::InkOutsideField, [](SealDocument &d) {
        // A picture laid over the seal, moved into the corner of the field.
        QImage square(60, 60, QImage::Format_RGB32);
        square.fill(Qt::black);
        d.subPicture = square;
        d.controls.checkBox[18] = true;
        d.controls.trackBar[5] = d.controls.trackBar[6] = 10;
        d.subPictureOffsetXMm = d.subPictureOffsetYMm = 17;
    });
    list.emplace_back(FindingKind::Microtext, *buildTemplate(QStringLiteral("round-microtext")));
    return list;
}

void saveFindingPictures(Pictures &pictures)
{
    for (const auto &[kind, doc] : findingExamples()) {
        const CheckResult result = checkDesign(doc, rubberRules());
        int index = -1;
        for (size_t i = 0; i < result.findings.size() && index < 0; ++i)
            if (result.findings[i].kind == kind)
                index = int(i);
        if (index < 0) {
            pictures.fail(QStringLiteral("no example of %1").arg(findingKey(kind)));
            continue;
        }
        pictures.save(findingPicture(result, index), QStringLiteral("finding-%1.png").arg(findingKey(kind)));
    }
}

// The exported files as the guide shows them: the PDF as the dialog previews it, the engraving
// raster reduced to the guide's width.
void saveExportPictures(Pictures &pictures, const SealDocument &doc, const QImage &raster)
{
    ExportOptions pdf;
    pictures.save(exportPreview(doc, raster, pdf, 400), QStringLiteral("output-pdf.png"));
    ExportOptions transparent;
    transparent.format = ExportFormat::TransparentPng;
    transparent.pixels = 400;
    QImage overChecks(400, 400, QImage::Format_RGB32);
    {
        // Paper shows through: a chequered ground makes it visible.
        QPainter p(&overChecks);
        for (int y = 0; y < 400; y += 20)
            for (int x = 0; x < 400; x += 20)
                p.fillRect(x, y, 20, 20, ((x + y) / 20) % 2 ? QColor(204, 204, 204) : Qt::white);
        p.drawImage(0, 0, QImage::fromData(exportSeal(doc, raster, transparent)));
    }
    pictures.save(overChecks, QStringLiteral("output-transparent.png"));
    ExportOptions engraving;
    engraving.format = ExportFormat::EngravingPng;
    const QImage engraved = engravingFor(doc, nullptr, ExportSource::Design, engraving.engraving);
    pictures.save(
        engraved.convertToFormat(QImage::Format_RGB32).scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation),
        QStringLiteral("output-engraving.png"));
    pictures.save(raster.scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                  QStringLiteral("output-raster.png"));
    // The printed sheet and the word-processor document as files; scripts/guide-pictures turns
    // them into pictures with independent tools (poppler, LibreOffice).
    pictures.saveFile(sheetPdf(doc, raster), QStringLiteral("output-sheet.pdf"));
    pictures.saveFile(buildWordDocument(raster, WordPictureLayout::fromDocument(doc)),
                      QStringLiteral("output-word.docx"));
}

} // namespace

int saveGuidePictures(MainWindow &window, const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        QTextStream(stderr) << "cannot create " << folder << "\n";
        return 1;
    }
    Pictures pictures(folder);
    // The size of a laptop's window, the seal view beside the editors.
    window.showNormal();
    window.resize(1260, 760);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::setActiveWindow(&window);
    settle();
    pictures.save(&window, QStringLiteral("window-new.png"));

    // Step 1: a ready-made design.
    {
        TemplateGallery gallery(&window);
        gallery.show();
        gallery.list()->setCurrentRow(0);
        settle();
        pictures.save(&gallery, QStringLiteral("start-gallery.png"));
    }
    window.document() = *buildTemplate(QStringLiteral("round"));
    window.showLoadedDocument();
    settle();

    // Step 2: the organisation's own name on the top line; too long at the template's width.
    showPage(window, 0);
    replaceFirstLine(child<SealTextEdit>(window, "Editor1"), OwnName);
    settle();
    pictures.save(&window, QStringLiteral("start-strings.png"));

    // Step 3: the check shows the overlap; "Вписать" on the ring line page mends it.
    window.showCheckWindow();
    checkAndWait(window.checkWindow());
    // The overlap the long name makes, shown on the enlarged view.
    const std::vector<Finding> &before = window.checkWindow()->result().findings;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].kind == FindingKind::TextOverlap) {
            window.checkWindow()->showFinding(int(i));
            break;
        }
    settle();
    pictures.save(window.checkWindow(), QStringLiteral("start-check-before.png"));
    window.checkWindow()->hide();
    showPage(window, 1);
    click(window, "FitWidthButton");
    settle(600);
    pictures.save(&window, QStringLiteral("start-fit.png"));
    window.showCheckWindow();
    checkAndWait(window.checkWindow());
    pictures.save(window.checkWindow(), QStringLiteral("start-check-after.png"));
    // The narrowed letters hold for a flash die, whose white gaps may be narrower.
    if (auto *rules = window.checkWindow()->findChild<QComboBox *>(QStringLiteral("CheckRules"))) {
        rules->setCurrentIndex(rules->findText(QStringLiteral("Флэш")));
        checkAndWait(window.checkWindow());
        pictures.save(window.checkWindow(), QStringLiteral("start-check-flash.png"));
        rules->setCurrentIndex(rules->findText(QStringLiteral("Резина (лазер)")));
    }
    window.checkWindow()->hide();

    // Step 4: the seal view beside the editors, then the export for documents and for engraving.
    settle(1500);
    pictures.save(&window, QStringLiteral("preview.png"));
    {
        ExportDialog dialog(window.document(), QImage(), &window);
        dialog.show();
        settle();
        pictures.save(&dialog, QStringLiteral("start-export-pdf.png"));
        auto *format = dialog.findChild<QComboBox *>(QStringLiteral("exportFormat"));
        format->setCurrentIndex(format->findData(int(ExportFormat::EngravingPng)));
        settle();
        pictures.save(&dialog, QStringLiteral("start-export-engraving.png"));
    }

    // Every page with the walk-through's design, the raster page after "Создать".
    const char *pageNames[] = {"page-strings", "page-ringlines", "page-centre", "page-shape", "page-creation"};
    window.creationPage()->job().setInlineWaitMs(600000);
    for (int i = 0; i < window.notebook()->count() && i < 5; ++i) {
        showPage(window, i);
        if (i == 4) {
            click(window, "SpeedButton3");
            settle();
        }
        pictures.save(&window, QString::fromLatin1(pageNames[i]) + QStringLiteral(".png"));
    }
    saveExportPictures(pictures, window.document(), window.creationPage()->raster().image());

    {
        FontDialog fonts(window.document().topText.lineStyle(0), &window);
        fonts.show();
        settle();
        pictures.save(&fonts, QStringLiteral("font-dialog.png"));
    }
    if (auto *about = window.findChild<QAction *>(QStringLiteral("N10"))) {
        about->trigger();
        settle();
        pictures.save(window.aboutWindow(), QStringLiteral("about.png"));
        window.aboutWindow()->hide();
    }
    saveFindingPictures(pictures);
    window.close();
    return pictures.ok() ? 0 : 1;
}

} // namespace velunor
