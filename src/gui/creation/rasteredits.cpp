/*
 * Builds the "Редактирование печати" group and turns its buttons into edits of the page's seal
 * raster. Rotation, mirror, negative, the nine direction buttons and "Авто. кор." all go through
 * editInBackground. There the work runs in the page's background job on a copy of the raster, and
 * only its finishing step puts the copy in place and records one undo step. The controls are bound
 * to the document's control state, and the blur or inaccuracy mode is kept in the document's
 * blurMode. One random source, injected or seeded, is shared by every edit that draws random
 * numbers.
 */
#include "gui/creation/rasteredits.h"

#include "document/sealdocument.h"
#include "gui/creation/rasteraccess.h"
#include "raster/correction.h"
#include "raster/mirrornegative.h"
#include "raster/rotation.h"
#include "raster/sealraster.h"
#include "widgets/backgroundjob.h"
#include "widgets/fieldtext.h"
#include "widgets/labelededit.h"
#include "widgets/panellayout.h"
#include "widgets/updown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

namespace {
// Makes a field with its arrows; the arrows get the range and start position and are tied to the
// field, and come back through the reference parameter.
LabeledEdit *numberField(const char *name, const QString &caption, UpDown *&arrows, const char *arrowsName, int minimum,
                         int maximum, int start, QWidget *parent)
{
    auto *field = new LabeledEdit(QLatin1String(name), caption, parent);
    arrows = addArrows(field, QLatin1String(arrowsName), parent);
    arrows->setRange(minimum, maximum);
    arrows->restorePosition(start);
    arrows->setAssociate(field);
    return field;
}

// The direction buttons, by place on the page (row, column): their names and arrows.
struct Direction {
    const char *name;
    const char *text;
};
// Row by row from the top, column by column from the left; directionClick turns a button's column
// and row into the edge or middle pixel it aims at, so this order ties each arrow to its place.
constexpr Direction Directions[3][3] = {
    {{"SpeedButton27", "↖"}, {"SpeedButton26", "↑"}, {"SpeedButton25", "↗"}},
    {{"SpeedButton24", "←"}, {"SpeedButton23", "•"}, {"SpeedButton22", "→"}},
    {{"SpeedButton21", "↙"}, {"SpeedButton20", "↓"}, {"SpeedButton19", "↘"}},
};
} // namespace

// Without a random source given, a SeededRandom is made, so m_random is never null after
// construction.
RasterEdits::RasterEdits(RasterAccess &page, SealDocument &doc, QWidget *parent, std::unique_ptr<RandomSource> random)
    : QGroupBox(QStringLiteral("Редактирование печати"), parent), m_page(page), m_doc(doc),
      m_random(random ? std::move(random) : std::make_unique<SeededRandom>())
{
    setObjectName(QStringLiteral("RasterEditsGroup"));
    // The group keeps to its size hint and does not stretch into the tool area.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    // Rotation, mirror, negative.
    Edit14 = numberField("Edit14", QStringLiteral("Угол поворота"), UpDown39, "UpDown39", -MaxRotationDegrees,
                         MaxRotationDegrees, 0, this);
    CheckBox17 = new QCheckBox(QStringLiteral("С размытием"), this);
    CheckBox17->setObjectName(QStringLiteral("CheckBox17"));
    SpeedButton30 = toolButton("SpeedButton30", QStringLiteral("Повернуть"), this);
    SpeedButton40 = toolButton("SpeedButton40", QStringLiteral("Зеркало"), this);
    SpeedButton34 = toolButton("SpeedButton34", QStringLiteral("Негатив"), this);

    // Correction.
    SpeedButton28 = toolButton("SpeedButton28", QStringLiteral("Размытие"), this);
    SpeedButton29 = toolButton("SpeedButton29", QStringLiteral("Неточность"), this);
    // The exclusive group keeps exactly one of "Размытие" and "Неточность" down; "Размытие" is
    // down at start.
    auto *modes = new QButtonGroup(this);
    for (QToolButton *b : {SpeedButton28, SpeedButton29}) {
        b->setCheckable(true);
        modes->addButton(b);
    }
    modes->setExclusive(true);
    SpeedButton28->setChecked(true);
    Edit17 = numberField("Edit17", QStringLiteral("Кол-во линий"), UpDown40, "UpDown40", MinCorrectionLines,
                         MaxCorrectionLines, 1000, this);
    Edit18 =
        numberField("Edit18", QStringLiteral("Допуск"), UpDown41, "UpDown41", MinSmearLength, MaxSmearLength, 3, this);
    SpeedButton31 = toolButton("SpeedButton31", QStringLiteral("Авто. кор."), this);

    auto *rotation = new QVBoxLayout;
    rotation->addLayout(labelledField(Edit14, UpDown39));
    rotation->addWidget(CheckBox17);
    rotation->addWidget(SpeedButton30);
    rotation->addSpacing(8);
    rotation->addWidget(SpeedButton40);
    rotation->addWidget(SpeedButton34);
    rotation->addStretch(1);

    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QToolButton *b =
                toolButton(Directions[row][column].name, QString::fromUtf8(Directions[row][column].text), this);
            b->setFixedSize(26, 26);
            grid->addWidget(b, row, column);
            // directionClick takes the column first, as x, then the row, as y.
            connect(b, &QToolButton::clicked, this, [this, column, row] { directionClick(column, row); });
        }
    }
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(SpeedButton28);
    modeRow->addWidget(SpeedButton29);
    modeRow->addStretch(1);
    auto *fields = new QVBoxLayout;
    fields->addLayout(labelledField(Edit17, UpDown40));
    fields->addLayout(labelledField(Edit18, UpDown41));
    auto *aimRow = new QHBoxLayout;
    aimRow->addLayout(grid);
    aimRow->addSpacing(8);
    aimRow->addLayout(fields);
    aimRow->addStretch(1);
    auto *corrections = new QVBoxLayout;
    corrections->addLayout(modeRow);
    corrections->addLayout(aimRow);
    corrections->addWidget(SpeedButton31, 0, Qt::AlignLeft);
    corrections->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(rotation);
    layout->addSpacing(12);
    layout->addLayout(corrections);

    // Each control is paired with the control-state slot of the same number; showDocument shows
    // them all back through the binder.
    ControlState &c = doc.controls;
    m_binder.text(Edit14, c.edit(14));
    m_binder.position(UpDown39, c.upDown[39]);
    m_binder.check(CheckBox17, c.checkBox[17]);
    m_binder.check(SpeedButton28, c.speedButtonDown[28]);
    m_binder.check(SpeedButton29, c.speedButtonDown[29]);
    m_binder.text(Edit17, c.edit(17));
    m_binder.position(UpDown40, c.upDown[40]);
    m_binder.text(Edit18, c.edit(18));
    m_binder.position(UpDown41, c.upDown[41]);

    connect(SpeedButton30, &QToolButton::clicked, this, &RasterEdits::SpeedButton30Click);
    connect(SpeedButton40, &QToolButton::clicked, this, &RasterEdits::SpeedButton40Click);
    connect(SpeedButton34, &QToolButton::clicked, this, &RasterEdits::SpeedButton34Click);
    connect(SpeedButton31, &QToolButton::clicked, this, &RasterEdits::SpeedButton31Click);
    // The direction buttons read the mode from the document's blurMode, which only these clicks
    // change.
    connect(SpeedButton28, &QToolButton::clicked, this, [this] { m_doc.blurMode = true; });
    connect(SpeedButton29, &QToolButton::clicked, this, [this] { m_doc.blurMode = false; });
}

void RasterEdits::showDocument()
{
    m_binder.showAll();
}

void RasterEdits::setRandomSource(std::unique_ptr<RandomSource> random)
{
    // A null source is ignored, so m_random stays non-null.
    if (random)
        m_random = std::move(random);
}

void RasterEdits::editInBackground(const QString &name, Edit edit)
{
    if (m_page.checkm())
        return;
    // QImage::copy() gives a deep copy. It is shared between the work, which changes it, and the
    // finishing step, which moves it into the raster; the raster itself is untouched while the job
    // runs.
    auto image = std::make_shared<QImage>(m_page.raster().image().copy());
    m_page.job().start([edit = std::move(edit), image](const ProgressCallback &progress) { edit(*image, progress); },
                       [this, image, name] {
                           // recordEdit expects the raster already edited, so the copy goes in
                           // first.
                           m_page.raster().image() = std::move(*image);
                           m_page.recordEdit(name);
                       });
}

void RasterEdits::SpeedButton30Click()
{
    const int a = UpDown39->position();
    // Zero degrees would change nothing, so neither a job nor an undo step is made.
    if (a == 0)
        return;
    // The angle field is rewritten from the arrows' position, the value actually used.
    writeInteger(Edit14, a);
    // The job gets a raw pointer; the random source stays owned by this group.
    RandomSource *random = m_random.get();
    editInBackground(QStringLiteral("поворот рисунка"),
                     [a, trail = CheckBox17->isChecked(), random](QImage &image, const ProgressCallback &p) {
                         rotateRaster(image, a, trail, *random, p);
                     });
}

void RasterEdits::SpeedButton40Click()
{
    editInBackground(QStringLiteral("зеркальное отражение"),
                     [](QImage &image, const ProgressCallback &p) { mirrorRaster(image, p); });
}

void RasterEdits::SpeedButton34Click()
{
    editInBackground(QStringLiteral("негатив"),
                     [](QImage &image, const ProgressCallback &p) { negativeRaster(image, p); });
}

void RasterEdits::correction(QPoint target, bool interactive, bool blur)
{
    // The non-interactive way draws one line straight into the raster on the calling thread, with
    // no copy, job, progress or undo step.
    if (!interactive) {
        // One line of the click tool: short, and straight on the raster.
        if (m_page.checkm())
            return;
        // The line's length comes from the "Допуск" arrows.
        correctionLine(m_page.raster().image(), target, blur, UpDown41->position(), *m_random);
        return;
    }
    RandomSource *random = m_random.get();
    // The interactive way takes the line count from "Кол-во линий" and the tolerance from
    // "Допуск", and names its undo step by mode.
    const CorrectionParams params{blur, UpDown40->position(), UpDown41->position()};
    editInBackground(blur ? QStringLiteral("размытие") : QStringLiteral("коррекция"),
                     [target, params, random](QImage &image, const ProgressCallback &p) {
                         velunor::correction(image, target, params, *random, p);
                     });
}

// Example: on a 300 × 200 raster, the bottom-right button (column 2, row 2) aims at (299, 199) and
// the middle one at (150, 100).
void RasterEdits::directionClick(int column, int row)
{
    // The point is worked out before any check, but it goes unused when there is no raster, since
    // editInBackground stops at checkm first.
    const QImage &image = m_page.raster().image();
    const int w = image.width(), h = image.height();
    // Left, middle and right (top, middle, bottom): the edge pixel or the middle one.
    const int x = column == 0 ? 0 : column == 1 ? w / 2 : w - 1;
    const int y = row == 0 ? 0 : row == 1 ? h / 2 : h - 1;
    correction(QPoint(x, y), true, m_doc.blurMode);
}

void RasterEdits::SpeedButton31Click()
{
    RandomSource *random = m_random.get();
    // The line count and smear length are read when the button is clicked; the points aimed at are
    // chosen by autoCorrection.
    editInBackground(QStringLiteral("коррекция"), [lines = UpDown40->position(), smear = UpDown41->position(),
                                                   random](QImage &image, const ProgressCallback &p) {
        autoCorrection(image, lines, smear, *random, p);
    });
}

} // namespace velunor
