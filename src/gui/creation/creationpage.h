#pragma once
// Page "Создание и редактирование": "Создать" renders the seal into the seal raster at the
// chosen resolution; a 200 × 200 view shows it whole or zoomed 1:1 with scroll bars; "Undo"
// steps back through the undo pictures; the picture is saved as BMP or JPEG. The editing
// tools add themselves to the right of the view.

#include "gui/creation/rasteraccess.h"
#include "raster/sealraster.h"
#include "widgets/backgroundjob.h"
#include "widgets/controlbinder.h"
#include "widgets/documentview.h"

#include <QWidget>

class QGridLayout;
class QMouseEvent;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace velunor {

class ClickToolsGroup;
class DocumentHost;
class ImageView;
class PrintGroup;
class RasterEdits;
class LabeledEdit;
class UpDown;

class CreationPage : public QWidget, public DocumentView, public RasterAccess {
    Q_OBJECT
public:
    // undoFolder holds the undo pictures (the working folder).
    CreationPage(DocumentHost &host, const QString &undoFolder, QWidget *parent = nullptr);
    void showDocument() override;

    SealRaster &raster() override { return m_raster; }
    bool checkm() override;
    bool saveundo() override;
    void showim() override;
    void markViewPixel(QPoint view, QRgb colour) override;
    QWidget *messageParent() override { return window(); }
    BackgroundJob &job() override { return m_job; }

    // Room for the editing tools, right of the view.
    QGridLayout *toolArea() const { return m_tools; }

    // The raster pixel under a view position, zoomed or not.
    QPoint viewToRaster(QPoint view) const;
    // Sends a mouse event of the view to viewMouse, as the mouse would.
    void sendViewMouse(const ViewMouse &event);

    RasterEdits *rasterEdits() const { return m_rasterEdits; }
    ClickToolsGroup *clickTools() const { return m_clickTools; }
    PrintGroup *printGroup() const { return m_printGroup; }

    void SpeedButton3Click();  // "Создать"
    void SpeedButton32Click(); // "Undo"
    void N2Click();            // "Сохранить рисунок печати"
    void SpeedButton18Click(); // "Распечатать"

signals:
    void undoCountChanged(int count);
    void viewMouse(const velunor::ViewMouse &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpeedButton17Click();
    void SpeedButton15Click();
    void Edit13Change();
    void UpDown22Click();
    void updateZoomControls();
    void updateUndoButton();
    void reportProgress(const QString &stage, int percent);
    void showCreated(int n);

    DocumentHost &m_host;
    SealRaster m_raster;
    BackgroundJob m_job;
    ControlBinder m_binder;
    QGridLayout *m_tools = nullptr;
    RasterEdits *m_rasterEdits = nullptr;
    ClickToolsGroup *m_clickTools = nullptr;
    PrintGroup *m_printGroup = nullptr;

    QToolButton *SpeedButton3;
    LabeledEdit *Edit13;
    UpDown *UpDown22;
    ImageView *Image5;
    QToolButton *SpeedButton17;
    QScrollBar *ScrollBar1;
    QScrollBar *ScrollBar2;
    QToolButton *SpeedButton15;
    QToolButton *SpeedButton32;
    bool m_viewShown = false;
    int m_lastPercent = -1;
};

} // namespace velunor
