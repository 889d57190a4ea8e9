#pragma once
// The main window: menu, tool bar, the five pages that edit the design, the status bar. It owns
// the one seal design for the whole run, the change debounce, the working folder, the live
// preview window and the about window.

#include "document/documenthistory.h"
#include "document/sealdocument.h"
#include "document/workingdirectory.h"
#include "gui/documenthost.h"
#include "gui/main/autosave.h"
#include "render/sealhits.h"
#include "widgets/backgroundjob.h"
#include "widgets/debounce.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace velunor {

class AboutWindow;
class AngleQuotesBox;
class CheckWindow;
class LiveCheck;
class StampWindow;
class CentrePicturePanel;
class CentreTextPanel;
class CreationPage;
class DocumentView;
class EditHistory;
class EditorClipboardMenu;
class NewSealSnapshot;
class PreviewWindow;
class GuideWindow;
class RingLinePanel;
class RingTextPanel;
class SealTextEdit;
class ShapePage;

struct MainWindowOptions {
    int timer1IntervalMs = Debounce::Timer1IntervalMs;
    int timer2IntervalMs = Debounce::Timer2IntervalMs;
    // The seal view is shown from the start for a design with an outline.
    bool showSealView = true;
    // How long the design check may keep the window before it goes on in the background.
    int checkInlineWaitMs = BackgroundJob::DefaultInlineWaitMs;
    // Where recovery copies of the unsaved design go (one folder per window under it); empty:
    // none are kept. The program passes defaultRecoveryRoot().
    QString recoveryRoot{};
    int autosaveIntervalMs = Autosave::DefaultIntervalMs;
};

class MainWindow : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowOptions &options = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    SealDocument &document() override { return m_document; }
    void showr() override;
    void setStatusText(const QString &text) override;
    QString statusText() const;

    Debounce &debounce() { return *m_debounce; }
    PreviewWindow *previewWindow() const { return m_previewWindow; }
    AboutWindow *aboutWindow() const { return m_aboutWindow; }
    GuideWindow *guideWindow() const { return m_guideWindow; }
    QTabWidget *notebook() const { return m_notebook; }
    RingLinePanel *ringLinePanel() const { return m_ringLinePanel; }
    ShapePage *shapePage() const { return m_shapePage; }
    CreationPage *creationPage() const { return m_creationPage; }
    RingTextPanel *ringTextPanel() const { return m_ringTextPanel; }
    CentreTextPanel *centreTextPanel() const { return m_centreTextPanel; }
    CentrePicturePanel *centrePicturePanel() const { return m_centrePicturePanel; }
    EditorClipboardMenu *clipboardMenu() const { return m_clipboardMenu; }
    const WorkingDirectory &workingDirectory() const { return m_workingDirectory; }
    bool previewShown() const { return m_previewShown; }
    QString startDirectory() const { return m_startDirectory; }

    // Undo pictures in the working folder ("velunorundo<n>.bmp"), removed at exit.
    void setUndoCount(int count) { m_undoCount = count; }
    int undoCount() const { return m_undoCount; }

    // Shows a design that replaced the document: the controls first, then the panels' own
    // refresh (ring line, frame sample, outline thumbnail and layout).
    void showLoadedDocument();

    // "Создать новую печать": the start-up state again.
    void newSeal();
    // "Файл › Создать по образцу…": a ready-made design replaces the current one.
    void newFromTemplate();
    // "Проверка макета", checking the design as it is now.
    void showCheckWindow();
    // "Поставить печать на PDF…": the window, asking for a document when first opened.
    void showStampWindow();
    StampWindow *stampWindow() const { return m_stampWindow; }
    CheckWindow *checkWindow() const { return m_checkWindow; }
    LiveCheck *liveCheck() const { return m_liveCheck; }
    // "Сохранить параметры" (Ctrl+S): to the design's file, or through the file dialog when it
    // has none yet; "Сохранить как…" always asks; "Открыть параметры" through the file dialog.
    void N1Click();
    void saveAs();
    void N3Click();
    // A press on an element of the seal view brings its page and field forward; a drag moves it.
    void chooseElement(const SealElement &element);
    void showPageOf(QWidget *widget);
    void dragRingText(int ringLine, double degrees);
    void dragPicture(int slot, QPointF mm);
    // The tool bar's ink colour: every ink of the design in this colour, one undoable step.
    void setInkColour(uint32_t colour);
    // The status bar names a file just written and offers "Показать в папке".
    void showWrittenFile(const QString &path) override;
    // "Правка › Отменить / Повторить": the design as it was before (after) the last step.
    void undo();
    void redo();
    // Brings forward the page of a step's field and marks the field for a moment.
    void showStepPlace(const StepInfo &step);
    const EditHistory &editHistory() const { return *m_edits; }
    // Opens a design file (start-up argument, "Недавние"), asking first about unsaved changes.
    // A file that does not load is reported and the design stays as it was.
    bool openFile(const QString &path);
    // "Недавние": a file that is gone is said so and leaves the list.
    bool openRecent(const QString &path);
    QMenu *recentMenu() const { return m_recentMenu; }
    // The file the design was last opened from or saved to; empty for a new design.
    QString fileName() const { return m_fileName; }
    // "Сохранить изменения?" when the design is modified: false when the user cancels or the
    // save fails, so the design must stay.
    bool maybeSave();
    // Makes a recovery copy the current design: modified, with the file it came from (so that
    // Ctrl+S saves there) and its raster. A copy that does not decode is refused with the
    // reason in *error and the design stays as it was.
    bool restoreDesign(const RecoveryCopy &copy, QString *error = nullptr);
    Autosave &autosave() const { return *m_autosave; }

    // "Документация": the help document from the current folder, else from the program's.
    static QString documentationPath();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    CheckWindow *m_checkWindow = nullptr;
    LiveCheck *m_liveCheck = nullptr;
    QAction *m_liveCheckAction = nullptr;
    StampWindow *m_stampWindow = nullptr;
    QWidget *buildToolBar();
    void buildMenu();
    void buildPages();
    void placeOnScreen();
    // Size, place and the seal view's dock as the user left them on this screen, else a first
    // layout that fits the screen.
    void restoreLayout();
    void fitPagesToTheShownOne();
    void saveLayout() const;
    void showDocumentInViews();
    void redrawPreview();

    void SpeedButton35Click(bool down);
    bool saveTo(const QString &path);
    bool loadFrom(const QString &path);
    void showRestored(bool rasterChanged);
    void updateTitleAndActions();
    void fillRecentMenu();
    void N9Click();
    void N10Click();
    void exportSeal();

    SealDocument m_document;
    WorkingDirectory m_workingDirectory;
    std::unique_ptr<Debounce> m_debounce;
    std::unique_ptr<NewSealSnapshot> m_snapshot;
    EditHistory *m_edits = nullptr;
    Autosave *m_autosave = nullptr;
    QString m_fileName;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QToolButton *m_undoButton = nullptr;
    QToolButton *m_redoButton = nullptr;
    QMenu *m_recentMenu = nullptr;
    std::vector<DocumentView *> m_views;
    QTabWidget *m_notebook = nullptr;
    RingLinePanel *m_ringLinePanel = nullptr;
    ShapePage *m_shapePage = nullptr;
    CreationPage *m_creationPage = nullptr;
    RingTextPanel *m_ringTextPanel = nullptr;
    CentreTextPanel *m_centreTextPanel = nullptr;
    CentrePicturePanel *m_centrePicturePanel = nullptr;
    AngleQuotesBox *m_angleQuotes = nullptr;
    EditorClipboardMenu *m_clipboardMenu = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_showInFolder = nullptr;
    QToolButton *m_inkButton = nullptr;
    QString m_shownFile;
    QScrollArea *m_pageScroll = nullptr;
    // What a drag on the seal view started from.
    int m_dragStartOffsetPercent = 0;
    QPointF m_dragStartMm;
    QLabel *m_vers = nullptr;
    QToolButton *m_previewToggle = nullptr;
    PreviewWindow *m_previewWindow = nullptr;
    AboutWindow *m_aboutWindow = nullptr;
    GuideWindow *m_guideWindow = nullptr;
    QString m_startDirectory;
    bool m_previewShown = false;
    int m_undoCount = 0;
    int m_checkInlineWaitMs = BackgroundJob::DefaultInlineWaitMs;
};

} // namespace velunor
