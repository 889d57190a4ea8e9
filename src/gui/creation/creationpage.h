#pragma once
// Page "Создание и редактирование": "Создать" renders the seal into the seal raster at the
// chosen resolution; a 200 × 200 view shows it whole or zoomed 1:1 with scroll bars; the
// picture is saved as BMP or JPEG. The editing tools add themselves to the right of the view.
// Making the picture and every edit of it are steps of the window's undo history
// (rasterChanged); undo gives the picture back through showRaster.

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
    // workFolder: the working folder.
    CreationPage(DocumentHost &host, const QString &workFolder, QWidget *parent = nullptr);
    void showDocument() override;

    SealRaster &raster() override { return m_raster; }
    bool checkm() override;
    void recordEdit(const QString &name) override;
    bool isEdited() const override;
    // Shows a raster the undo history gave back; a null one: no picture yet.
    void showRaster(const QImage &image);
    void showim() override;
    void markViewPixel(QPoint view, QRgb colour) override;
    QWidget *messageParent() override { return window(); }
    void fileWritten(const QString &path) override;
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
    void N2Click();            // "Сохранить рисунок печати"
    void SpeedButton18Click(); // "Распечатать"

signals:
    // The raster changed (made or edited): a step named name, made at the control where.
    void rasterChanged(const QString &name, const QString &where);
    void viewMouse(const velunor::ViewMouse &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpeedButton17Click();
    void SpeedButton15Click();
    void Edit13Change();
    void UpDown22Click();
    void updateZoomControls();
    void reportProgress(const QString &stage, int percent);
    void showCreated(int n);

    DocumentHost &m_host;
    QString m_workFolder;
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
    QImage m_createdImage; // as "Создать" drew it, to tell an edited raster
    bool m_viewShown = false;
    int m_lastPercent = -1;
};

} // namespace velunor
