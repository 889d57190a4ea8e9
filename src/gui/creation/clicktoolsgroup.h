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

class RasterAccess;
class DocumentHost;
struct ViewMouse;

class ClickToolsGroup : public QGroupBox {
    Q_OBJECT
public:
    ClickToolsGroup(DocumentHost &host, RasterAccess &page, QWidget *parent = nullptr);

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
    void inkColourChanged(uint32_t colour);

private:
    void recordPoint(const ViewMouse &e);
    void showSample(uint32_t colour);

    DocumentHost &m_host;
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
