#pragma once
// Page "Параметры строк": the parameters of one ring line at a time (indents, offset,
// inversion, position, character size, decoration kind, underline line) and the settings that
// hold for all ring lines. The arrows on the left switch between ring lines 1..50.

#include "widgets/controlbinder.h"
#include "widgets/documentview.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace velunor {

struct SealDocument;
class ColourSwatch;
class ImageView;
class LabeledEdit;
class UpDown;
struct RingLineParams;

class RingLinePanel : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit RingLinePanel(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    // Loads ring line currentRingLine into the panel. Every control's handler runs, so values
    // that pass through an arrow control are kept within its range.
    void changel();
    // Shows ring line n (from 1), as its arrows would.
    void chooseRingLine(int n);

    // "На каждую сторону" and "Равномерность" of a picture underline exist only for outlines
    // with sides, and only matter while the underline is made of pictures.
    void updateUnderlineOptions();

    // Adds a setting that holds for all ring lines but is kept by another panel (the
    // "Угловые кавычки" box, which needs the editors) to the group "Для всех строк".
    void addCommonOption(QWidget *option);

signals:
    // A change of the design that affects the picture; the page schedules the redraw.
    void changed();
    // Text for the status bar (empty clears it).
    void statusMessage(const QString &text);

private:
    RingLineParams &line();
    void buildLineGroup();
    void connectHandlers();
    void showStarKind();
    void updateSpacingVisibility();

    SealDocument &m_doc;
    ControlBinder m_binder;

    QGroupBox *GroupBox3;
    LabeledEdit *LabeledEdit1;
    LabeledEdit *LabeledEdit2;
    LabeledEdit *LabeledEdit3;
    LabeledEdit *LabeledEdit4;
    LabeledEdit *LabeledEdit5;
    LabeledEdit *LabeledEdit6;
    LabeledEdit *LabeledEdit7;
    LabeledEdit *LabeledEdit8;
    UpDown *UpDown11;
    UpDown *UpDown12;
    UpDown *UpDown13;
    UpDown *UpDown15;
    UpDown *UpDown17;
    UpDown *UpDown18;
    UpDown *UpDown19;
    UpDown *UpDown20;
    UpDown *UpDown21;
    QCheckBox *CheckBox5;
    QCheckBox *CheckBox6;
    QCheckBox *CheckBox8;
    QCheckBox *CheckBox9;
    QComboBox *ComboBox1;
    QLabel *ComboBox1Label;
    ColourSwatch *Panel4;
    QLabel *Panel4Label;
    QLabel *Label19;
    ImageView *Image1;
    QToolButton *SpeedButton14;

    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QCheckBox *CheckBox10;
    QLabel *Label15;
    QLineEdit *Edit10;
    UpDown *UpDown10;
    QVBoxLayout *m_commonLayout;
};

} // namespace velunor
