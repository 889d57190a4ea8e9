#pragma once
// "На клик" and the ink colour: the mouse tools of the raster view (fill with the ink colour,
// a stroke of points the correction lines aim at) and the three colour bars "R:", "G:", "B:"
// with their sample and the colour dialog.

#include "raster/clicktools.h"

#include <QGroupBox>
#include <cstdint>

class QComboBox;
class QFrame;
class QSlider;
class QToolButton;

namespace velunor {

struct SealDocument;
class RasterAccess;
struct ViewMouse;

class ClickToolsGroup : public QGroupBox {
    Q_OBJECT
public:
    ClickToolsGroup(SealDocument &doc, RasterAccess &page, QWidget *parent = nullptr);

    void showDocument();

    // The correction line of the raster editing tools; without one "Коррекция" only says it is
    // not available.
    void setCorrection(CorrectionLine line) { m_correction = std::move(line); }
    // random(n): 0..n − 1; the program-wide generator unless replaced.
    void setRandom(std::function<int(int)> random) { m_random = std::move(random); }

    ClickTool tool() const;
    const ClickStroke &stroke() const { return m_stroke; }

    // A mouse event of the raster view (the page forwards them all).
    void onViewMouse(const ViewMouse &e);
    void Image5MouseDown(const ViewMouse &e);
    void Image5MouseMove(const ViewMouse &e);
    void Image5MouseUp(const ViewMouse &e);
    void TrackBar2Change();
    void SpeedButton33Click(); // "Выбрать": the colour dialog

signals:
    // A change of the design that affects the picture; the page schedules the redraw.
    void changed();
    // Text for the status bar (empty clears it).
    void statusMessage(const QString &text);
    void inkColourChanged(uint32_t colour);

private:
    void recordPoint(const ViewMouse &e);
    void showSample(uint32_t colour);

    SealDocument &m_doc;
    RasterAccess &m_page;
    ClickStroke m_stroke;
    CorrectionLine m_correction;
    std::function<int(int)> m_random;

    QComboBox *ComboBox2;
    QSlider *TrackBar2;
    QSlider *TrackBar3;
    QSlider *TrackBar4;
    QFrame *Shape3;
    QToolButton *SpeedButton33;
};

} // namespace velunor
