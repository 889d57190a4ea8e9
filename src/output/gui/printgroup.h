#pragma once
// "Распечатка": the sheet size and the placement of the seal's centre in centimetres, a
// miniature of the sheet on which a click sets the placement and a cross marks it, "EX-метод"
// and "Распечатать", which prints the seal raster at true size.

#include <QGroupBox>
#include <cstdint>

class QCheckBox;
class QToolButton;

namespace velunor {

class CreationPage;
class DocumentHost;
class LabeledEdit;
class SheetMiniature;

class PrintGroup : public QGroupBox {
    Q_OBJECT
public:
    PrintGroup(DocumentHost &host, CreationPage &page, QWidget *parent = nullptr);

    void showDocument();

    void SpeedButton18Click(); // "Распечатать"
    // "Печать в PDF…": the sheet with the seal at its placement, as a file. Returns the file's
    // path, empty when nothing was written.
    QString printToPdf();
    void Panel7MouseUp(QPoint at);
    // The pen of the cross marker follows the ink colour.
    void setMarkerColour(uint32_t colour);

private:
    void sheetChange(LabeledEdit *field, double &value);
    void placementChange(LabeledEdit *field, double &value);
    void sizeMiniature();
    void Panel7Resize();
    void showcr();

    DocumentHost &m_host;
    CreationPage &m_page;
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
