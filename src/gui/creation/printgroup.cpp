/*
 * Builds the "Распечатка" group: four centimetre fields with arrows, the sheet miniature with its
 * cross, "EX-метод", "Распечатать" and "Печать в PDF…". The text of each field is copied into the
 * document's control state. When the text reads as a number, it also goes into the document value
 * it stands for. A sheet change resizes the miniature and pulls the placement back inside the
 * sheet; a placement change only moves the cross. Printing and PDF export first ask the page,
 * through RasterAccess, whether a raster exists, and the PDF is built in the page's background job
 * from a snapshot of the document.
 */
#include "gui/creation/printgroup.h"

#include "document/sealdocument.h"
#include "gui/creation/rasteraccess.h"
#include "output/printplacement.h"
#include "output/sealprint.h"
#include "output/sheetpdf.h"
#include "raster/sealraster.h"
#include "widgets/backgroundjob.h"
#include "widgets/dialogs.h"
#include "widgets/fieldtext.h"
#include "widgets/filejob.h"
#include "widgets/labelededit.h"
#include "widgets/numberfield.h"
#include "widgets/panellayout.h"
#include "widgets/printdialog.h"
#include "widgets/sheetminiature.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace velunor {

namespace {
// Index in the control state's checkBox array that holds "EX-метод" (CheckBox16); constructor and
// showDocument must use the same slot.
constexpr int ExMethodBox = 16;
// Pixels above and below the miniature inside its strip; the strip's height adds it twice.
constexpr int MiniatureMargin = 2;
} // namespace

PrintGroup::PrintGroup(SealDocument &doc, RasterAccess &page, QWidget *parent)
    : QGroupBox(QStringLiteral("Распечатка"), parent), m_doc(doc), m_page(page)
{
    setObjectName(QStringLiteral("PrintGroup"));
    LabeledEdit18 = new LabeledEdit(QStringLiteral("LabeledEdit18"), QStringLiteral("Ширина листа в см"), this);
    LabeledEdit19 = new LabeledEdit(QStringLiteral("LabeledEdit19"), QStringLiteral("Высота листа в см"), this);
    LabeledEdit20 = new LabeledEdit(QStringLiteral("LabeledEdit20"), QStringLiteral("Размещение по X"), this);
    LabeledEdit21 = new LabeledEdit(QStringLiteral("LabeledEdit21"), QStringLiteral("Размещение по Y"), this);
    // The order here must match bound below: the stepper loop pairs arrows[i] with bound[i].first
    // by index.
    UpDown *arrows[4] = {addArrows(LabeledEdit18, QStringLiteral("UpDown35"), this),
                         addArrows(LabeledEdit19, QStringLiteral("UpDown36"), this),
                         addArrows(LabeledEdit20, QStringLiteral("UpDown37"), this),
                         addArrows(LabeledEdit21, QStringLiteral("UpDown38"), this)};

    // The miniature sits centred in a strip as wide as the sheet group.
    auto *sheetArea = new QWidget(this);
    sheetArea->setObjectName(QStringLiteral("SheetArea"));
    // The strip has a fixed height, miniature side plus both margins, so the miniature can change
    // its own size inside it without moving the fields.
    sheetArea->setFixedSize(SheetGroupWidth, SheetMiniatureSide + 2 * MiniatureMargin);
    Panel7 = new SheetMiniature(sheetArea);
    auto *sheetLayout = new QVBoxLayout(sheetArea);
    sheetLayout->setContentsMargins(0, MiniatureMargin, 0, MiniatureMargin);
    sheetLayout->addWidget(Panel7, 0, Qt::AlignHCenter | Qt::AlignTop);
    // A release on the miniature is turned into a placement by Panel7MouseUp.
    connect(Panel7, &SheetMiniature::released, this, [this](QPoint at) { Panel7MouseUp(at); });

    CheckBox16 = new QCheckBox(QStringLiteral("EX-метод"), this);
    CheckBox16->setObjectName(QStringLiteral("CheckBox16"));
    SpeedButton18 = new QToolButton(this);
    SpeedButton18->setObjectName(QStringLiteral("SpeedButton18"));
    SpeedButton18->setText(QStringLiteral("Распечатать"));
    SpeedButton18->setFocusPolicy(Qt::TabFocus);

    m_printToPdf = new QToolButton(this);
    m_printToPdf->setObjectName(QStringLiteral("printToPdfButton"));
    m_printToPdf->setText(QStringLiteral("Печать в PDF…"));
    m_printToPdf->setFocusPolicy(Qt::TabFocus);

    auto *fields = new QGridLayout;
    fields->addLayout(labelledField(LabeledEdit18, arrows[0]), 0, 0);
    fields->addLayout(labelledField(LabeledEdit19, arrows[1]), 0, 1);
    fields->addLayout(labelledField(LabeledEdit20, arrows[2]), 1, 0);
    fields->addLayout(labelledField(LabeledEdit21, arrows[3]), 1, 1);
    fields->addWidget(CheckBox16, 2, 0);
    fields->addWidget(SpeedButton18, 2, 1);
    fields->addWidget(m_printToPdf, 3, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(sheetArea, 0, Qt::AlignTop);
    layout->addLayout(fields);
    layout->addStretch(1);

    // Every edit of the four fields is kept as raw text in the control-state slot of the same
    // number, even text that is not a number, so showDocument can put it back as typed.
    ControlState &c = doc.controls;
    const std::pair<LabeledEdit *, int> bound[] = {
        {LabeledEdit18, 18}, {LabeledEdit19, 19}, {LabeledEdit20, 20}, {LabeledEdit21, 21}};
    for (auto [field, n] : bound)
        connect(field, &QLineEdit::textChanged, this, [&c, n](const QString &t) { c.labeledEdit(n) = t; });
    // Both sheet fields read real numbers and have a lower limit of MinSheetSideCm.
    for (auto [field, stored] :
         {std::pair<LabeledEdit *, const char *>{LabeledEdit18, "sheetWidthCm"}, {LabeledEdit19, "sheetHeightCm"}})
        NumberField::attach(field, NumberField::Kind::Real)
            ->setStoredField(stored)
            ->setLimit(NumberField::atLeast(MinSheetSideCm));
    // Both placement fields read real numbers and have a lower limit of MinPlacementCm.
    for (auto [field, stored] :
         {std::pair<LabeledEdit *, const char *>{LabeledEdit20, "placeXCm"}, {LabeledEdit21, "placeYCm"}})
        NumberField::attach(field, NumberField::Kind::Real)
            ->setStoredField(stored)
            ->setLimit(NumberField::atLeast(MinPlacementCm));
    // A typed value reaches the document only through sheetChange or placementChange, which ignore
    // text that does not read as a number.
    connect(LabeledEdit18, &QLineEdit::textChanged, this,
            [this, &doc] { sheetChange(LabeledEdit18, doc.sheetWidthCm); });
    connect(LabeledEdit19, &QLineEdit::textChanged, this,
            [this, &doc] { sheetChange(LabeledEdit19, doc.sheetHeightCm); });
    connect(LabeledEdit20, &QLineEdit::textChanged, this,
            [this, &doc] { placementChange(LabeledEdit20, doc.placeXCm); });
    connect(LabeledEdit21, &QLineEdit::textChanged, this,
            [this, &doc] { placementChange(LabeledEdit21, doc.placeYCm); });
    for (int i = 0; i < 4; ++i)
        attachStepper(arrows[i], bound[i].first, StepperKind::Incr3, doc);
    connect(CheckBox16, &QCheckBox::toggled, this, [&c](bool on) { c.checkBox[ExMethodBox] = on; });
    connect(SpeedButton18, &QToolButton::clicked, this, &PrintGroup::SpeedButton18Click);
    connect(m_printToPdf, &QToolButton::clicked, this, &PrintGroup::printToPdf);

    // The cross starts in the document's ink colour; setMarkerColour keeps it in step later.
    setMarkerColour(doc.inkColor);
}

void PrintGroup::showDocument()
{
    const SealDocument &doc = m_doc;
    const ControlState &c = doc.controls;
    {
        // Signals are blocked while the stored texts go in, so the textChanged handlers neither
        // write them back into the control state nor change the document values; the miniature and
        // cross are refreshed once by hand afterwards.
        const QSignalBlocker b1(LabeledEdit18), b2(LabeledEdit19), b3(LabeledEdit20), b4(LabeledEdit21), b5(CheckBox16);
        LabeledEdit18->setText(NumberField::shownText(LabeledEdit18, c.labeledEdit(18)));
        LabeledEdit19->setText(NumberField::shownText(LabeledEdit19, c.labeledEdit(19)));
        LabeledEdit20->setText(NumberField::shownText(LabeledEdit20, c.labeledEdit(20)));
        LabeledEdit21->setText(NumberField::shownText(LabeledEdit21, c.labeledEdit(21)));
        CheckBox16->setChecked(c.checkBox[ExMethodBox]);
    }
    for (LabeledEdit *field : {LabeledEdit18, LabeledEdit19, LabeledEdit20, LabeledEdit21})
        NumberField::shownSilently(field);
    sizeMiniature();
    showcr();
}

void PrintGroup::sheetChange(LabeledEdit *field, double &value)
{
    // Text that does not read as a number leaves the document value and the miniature as they
    // were.
    const std::optional<double> v = readNumber(field); // at least MinSheetSideCm
    if (!v)
        return;
    value = *v;
    // A new sheet size can leave the placement outside the sheet, which sizeMiniature corrects
    // through Panel7Resize.
    sizeMiniature();
}

void PrintGroup::placementChange(LabeledEdit *field, double &value)
{
    const std::optional<double> v = readNumber(field); // at least MinPlacementCm
    if (!v)
        return;
    value = *v;
    showcr();
}

void PrintGroup::sizeMiniature()
{
    const SealDocument &doc = m_doc;
    const QSize size = sheetMiniatureSize(doc.sheetWidthCm, doc.sheetHeightCm);
    Panel7->setMiniatureSize(size);
    Panel7Resize();
}

// Keeps the placement inside the sheet. A coordinate past the width or height is cut to it and
// written back to its field. Example: sheet 21 cm wide, X at 25 → X becomes 21 and LabeledEdit20
// shows 21.
void PrintGroup::Panel7Resize()
{
    SealDocument &doc = m_doc;
    if (doc.placeXCm > doc.sheetWidthCm) {
        doc.placeXCm = doc.sheetWidthCm;
        writeNumber(LabeledEdit20, doc.placeXCm);
    }
    if (doc.placeYCm > doc.sheetHeightCm) {
        doc.placeYCm = doc.sheetHeightCm;
        writeNumber(LabeledEdit21, doc.placeYCm);
    }
    showcr();
}

void PrintGroup::showcr()
{
    const SealDocument &doc = m_doc;
    // Must run after the miniature has its size, since the cross centre is computed from
    // miniatureSize() and the placement against the sheet size.
    Panel7->setMarkerCentre(
        sheetMarkerCentre(Panel7->miniatureSize(), doc.placeXCm, doc.placeYCm, doc.sheetWidthCm, doc.sheetHeightCm));
}

void PrintGroup::Panel7MouseUp(QPoint at)
{
    const SealDocument &doc = m_doc;
    // The click is turned back into centimetres on the current sheet and written into both
    // placement fields rather than straight into the document.
    const QPointF place = placementFromClick(at, Panel7->miniatureSize(), doc.sheetWidthCm, doc.sheetHeightCm);
    writeNumber(LabeledEdit20, place.x());
    writeNumber(LabeledEdit21, place.y());
}

void PrintGroup::setMarkerColour(uint32_t colour)
{
    Panel7->setMarkerColour(colour);
}

void PrintGroup::SpeedButton18Click()
{
    // checkm has already told the user when there is no raster.
    if (m_page.checkm())
        return;
    const SealDocument &doc = m_doc;
    QPrinter printer(QPrinter::HighResolution);
    // Placement is measured from the sheet's corner, not from the printable area.
    printer.setFullPage(true);
    // The page is the sheet size in millimetres, width × 10 by height × 10. Example: 21 × 29.7 cm
    // gives a 210 × 297 mm page. ExactMatch keeps that size instead of snapping to a nearby
    // standard one.
    printer.setPageSize(QPageSize(QSizeF(doc.sheetWidthCm * 10, doc.sheetHeightCm * 10), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch));
    // Portrait keeps the sheet width as the page width, as the placement assumes.
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!runPrintDialog(window(), printer))
        return;
    const PrintMethod method = CheckBox16->isChecked() ? PrintMethod::Ex : PrintMethod::Standard;
    // printSeal reports failure with an empty result.
    if (printSeal(printer, doc, m_page.raster().image(), method).isEmpty())
        showError(window(), QStringLiteral("Не удалось распечатать печать."));
}

QString PrintGroup::printToPdf()
{
    if (m_page.checkm())
        return {};
    // The PDF needs the page's one background job, so a running job blocks a second start.
    if (m_page.job().running()) {
        showMessage(window(), jobBusyMessage());
        return {};
    }
    QString filter;
    QString name = chooseSaveFile(window(), QStringLiteral("PDF (*.pdf)"), &filter);
    if (name.isEmpty())
        return {};
    // A name typed without the extension gets ".pdf", compared without case.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    // An edited raster is printed as it is; an unedited one is the design, drawn as vectors.
    const SealRaster &raster = m_page.raster();
    // The document is copied into a shared pointer, so the job works on a snapshot that later
    // edits on the page do not change.
    auto design = std::make_shared<const SealDocument>(m_doc);
    // The QImage is captured by value; Qt's implicit sharing keeps the job's copy unchanged if the
    // raster is edited meanwhile.
    const QImage image = m_page.isEdited() ? raster.image() : QImage();
    // A returned path means the job began, not that the file exists yet; fileWritten runs only
    // once it is written.
    if (!startFileExport(
            m_page.job(), window(), name,
            [design, image](const ProgressCallback &progress, QString *) { return sheetPdf(*design, image, progress); },
            [this](const QString &fileName) { m_page.fileWritten(fileName); }))
        return {};
    return name;
}

} // namespace velunor
