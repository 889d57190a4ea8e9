#pragma once
// "Распечатка": the sheet size and the placement of the seal's centre in centimetres, a
// miniature of the sheet on which a click sets the placement and a cross marks it, "EX-метод"
// and "Распечатать", which prints the seal raster at true size.

#include <QGroupBox>
#include <cstdint>

class QCheckBox;
class QToolButton;

namespace velunor {

struct SealDocument;
class RasterAccess;
class LabeledEdit;
class SheetMiniature;

class PrintGroup : public QGroupBox {
    Q_OBJECT
public:
    PrintGroup(SealDocument &doc, RasterAccess &page, QWidget *parent = nullptr);

    void showDocument();

    void SpeedButton18Click(); // "Распечатать"
    // "Печать в PDF…": the sheet with the seal at its placement, as a file made in the
    // background. Returns the file's path once the job started, empty when nothing started.
    QString printToPdf();
    void Panel7MouseUp(QPoint at);
    // The pen of the cross marker follows the ink colour.
    void setMarkerColour(uint32_t colour);

signals:
    // A change of the design that affects the picture; the page schedules the redraw.
    void changed();
    // Text for the status bar (empty clears it).
    void statusMessage(const QString &text);

private:
    void sheetChange(LabeledEdit *field, double &value);
    void placementChange(LabeledEdit *field, double &value);
    void sizeMiniature();
    void Panel7Resize();
    void showcr();

    SealDocument &m_doc;
    RasterAccess &m_page;
    LabeledEdit *LabeledEdit18;
    LabeledEdit *LabeledEdit19;
    LabeledEdit *LabeledEdit20;
    LabeledEdit *LabeledEdit21;
    SheetMiniature *Panel7; // draws the cross (Shape1, Shape2) itself
    QCheckBox *CheckBox16;
    QToolButton *SpeedButton18;
    QToolButton *m_printToPdf;
};

} // namespace velunor
