#pragma once
// Group "Параметры рамки" of the page "Форма": a frame of two lines (thicknesses and the gap
// between them, with a sample) or a frame of repeated pictures, and the frame colour.

#include "widgets/controlbinder.h"
#include "widgets/documentview.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velunor {

struct SealDocument;
class ColourSwatch;
class ImageView;
class UpDown;

class FramePanel : public QGroupBox, public DocumentView {
    Q_OBJECT
public:
    explicit FramePanel(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    // Redraws the two-line sample Image2.
    void showramka();
    // "Равномерность" and "На каждую сторону" exist only for outlines with sides.
    void updateSideOptions();

signals:
    // A change of the design that affects the picture; the page schedules the redraw.
    void changed();
    // Text for the status bar (empty clears it).
    void statusMessage(const QString &text);

private:
    void connectHandlers();
    void updateFrameKind();

    SealDocument &m_doc;
    ControlBinder m_binder;

    QCheckBox *CheckBox1;
    ColourSwatch *Panel3;
    QWidget *Panel1;
    QWidget *Panel2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    UpDown *UpDown1;
    UpDown *UpDown2;
    UpDown *UpDown3;
    UpDown *UpDown4;
    UpDown *UpDown5;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox7;
    ImageView *Image2;
    ImageView *Imageramka;
    QToolButton *SpeedButton2;
};

} // namespace velunor
