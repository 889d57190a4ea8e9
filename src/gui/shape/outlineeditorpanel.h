#pragma once
// Group "Макет формы" of the page "Форма": the outline kind buttons, the size of the design
// field, the thumbnail on which the size is chosen or a polyline drawn, and the size or segment
// fields. The effect on the design lives in geometry/outlineeditor.h; this class connects it
// to the controls.

#include "widgets/controlbinder.h"
#include "widgets/documentview.h"

#include <QGroupBox>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace velunor {

struct SealDocument;
class ThumbnailView;
class UpDown;

class OutlineEditorPanel : public QGroupBox, public DocumentView {
    Q_OBJECT
public:
    explicit OutlineEditorPanel(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    // Lays the fields out for the outline kind.
    void checkinst(bool loading = false);
    // Redraws the thumbnail (clearform + showform).
    void redrawThumbnail();

    ThumbnailView *thumbnail() const { return sform; }

signals:
    // A change of the design that affects the picture; the page schedules the redraw.
    void changed();
    // Text for the status bar (empty clears it).
    void statusMessage(const QString &text);
    // The outline kind changed, so options that exist only for outlines with sides may have
    // appeared or gone.
    void outlineKindLaidOut();

private:
    void buildKindButtons();
    void connectHandlers();
    void chooseKind(int kind);
    void clearform();
    void sformMouseMove(int x, int y);
    void sformMouseUp(Qt::MouseButton button, int x, int y);
    void showSegment(int s);
    void setSizeFieldsEnabled(bool enabled);

    SealDocument &m_doc;
    ControlBinder m_binder;

    QButtonGroup *m_kinds;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton7;
    QToolButton *SpeedButton8;
    QLabel *Label2;
    QSpinBox *SpinEdit1;
    ThumbnailView *sform;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QLineEdit *Edit8;
    QLineEdit *Edit9;
    UpDown *UpDown6;
    UpDown *UpDown7;
    UpDown *UpDown8;
    UpDown *UpDown9;
    QLabel *label3;
    QSpinBox *spinedit2;
};

} // namespace velunor
