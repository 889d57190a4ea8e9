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

class ColourSwatch;
class DocumentHost;
class ImageView;
class UpDown;

class FramePanel : public QGroupBox, public DocumentView {
    Q_OBJECT
public:
    explicit FramePanel(DocumentHost &host, QWidget *parent = nullptr);

    void showDocument() override;

    // Redraws the two-line sample Image2.
    void showramka();
    // "Равномерность" and "На каждую сторону" exist only for outlines with sides.
    void updateSideOptions();

private:
    void connectHandlers();
    void updateFrameKind();

    DocumentHost &m_host;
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
