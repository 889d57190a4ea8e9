#pragma once
// The raster editing tools of the page "Создание и редактирование": rotation (with an optional
// fading trail), mirror and negative, and the correction tool "Редактирование печати" — blur or
// inaccuracy lines aimed at one of nine points, or "Авто. кор." at two opposite ones.

#include "raster/rasterrandom.h"
#include "render/preview.h"
#include "widgets/controlbinder.h"
#include "widgets/documentview.h"

#include <QGroupBox>
#include <QPoint>
#include <functional>
#include <memory>

class QCheckBox;
class QToolButton;

namespace velunor {

struct SealDocument;
class RasterAccess;
class LabeledEdit;
class UpDown;

class RasterEdits : public QGroupBox, public DocumentView {
    Q_OBJECT
public:
    // random defaults to a generator seeded from the clock.
    RasterEdits(RasterAccess &page, SealDocument &doc, QWidget *parent = nullptr,
                std::unique_ptr<RandomSource> random = {});
    void showDocument() override;

    void setRandomSource(std::unique_ptr<RandomSource> random);

    void SpeedButton30Click(); // "Повернуть"
    void SpeedButton40Click(); // "Зеркало"
    void SpeedButton34Click(); // "Негатив"
    void SpeedButton31Click(); // "Авто. кор."
    // Lines aimed at (x0, y0) as a direction button draws them; interactive clear draws one line
    // without progress or refresh (the click tool's step).
    void correction(QPoint target, bool interactive, bool blur);

signals:
    // A change of the design that affects the picture; the page schedules the redraw.
    void changed();
    // Text for the status bar (empty clears it).
    void statusMessage(const QString &text);

private:
    void directionClick(int column, int row);
    // Runs edit in the background on a copy of the raster; when it ran to the end, puts the
    // copy in place as one undo step named name. A cancelled edit leaves the raster and the
    // history as they were.
    using Edit = std::function<void(QImage &image, const ProgressCallback &progress)>;
    void editInBackground(const QString &name, Edit edit);

    RasterAccess &m_page;
    SealDocument &m_doc;
    ControlBinder m_binder;
    std::unique_ptr<RandomSource> m_random;

    LabeledEdit *Edit14;
    UpDown *UpDown39;
    QCheckBox *CheckBox17;
    QToolButton *SpeedButton30;
    QToolButton *SpeedButton40;
    QToolButton *SpeedButton34;
    QToolButton *SpeedButton28;
    QToolButton *SpeedButton29;
    LabeledEdit *Edit17;
    UpDown *UpDown40;
    LabeledEdit *Edit18;
    UpDown *UpDown41;
    QToolButton *SpeedButton31;
};

} // namespace velunor
