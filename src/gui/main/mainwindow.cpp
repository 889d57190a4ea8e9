#include "gui/main/mainwindow.h"

#include "document/inkcolours.h"
#include "document/parameterfile.h"
#include "gui/centre/centrepage.h"
#include "gui/centre/centrepicturepanel.h"
#include "gui/centre/centretextpanel.h"
#include "gui/creation/creationpage.h"
#include "gui/creation/wordinsertion.h"
#include "gui/main/aboutwindow.h"
#include "gui/main/checkwindow.h"
#include "gui/main/designfolder.h"
#include "gui/main/edithistory.h"
#include "gui/main/editorclipboardmenu.h"
#include "gui/main/exportdialog.h"
#include "gui/main/guidewindow.h"
#include "gui/main/livecheck.h"
#include "gui/main/newsealsnapshot.h"
#include "gui/main/pagetaborder.h"
#include "gui/main/previewwindow.h"
#include "gui/main/recentfiles.h"
#include "gui/main/startupemblem.h"
#include "gui/main/stepnames.h"
#include "gui/main/templategallery.h"
#include "gui/ringlines/anglequotesbox.h"
#include "gui/ringlines/ringlinepanel.h"
#include "gui/shape/framepanel.h"
#include "gui/shape/outlineeditorpanel.h"
#include "gui/shape/shapepage.h"
#include "gui/stamp/stampwindow.h"
#include "gui/strings/ringtextpanel.h"
#include "gui/strings/stringspage.h"
#include "output/bmpreader.h"
#include "raster/sealraster.h"
#include "render/preview.h"
#include "templates/sealtemplates.h"
#include "widgets/dialogs.h"
#include "widgets/documentview.h"
#include "widgets/fontcontrols.h"
#include "widgets/jobprogress.h"
#include "widgets/numberfield.h"
#include "widgets/savequestion.h"
#include "widgets/sealtextedit.h"
#include "widgets/toolbaricons.h"
#include "widgets/zoomview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velunor {

namespace {
// How long an undone field stays marked.
constexpr int MarkMs = 1000;

QString caption()
{
    return QStringLiteral("Velunor ") + QLatin1String(ProgramVersion);
}
} // namespace

MainWindow::MainWindow(const MainWindowOptions &options, QWidget *parent)
    : QMainWindow(parent), m_checkInlineWaitMs(options.checkInlineWaitMs)
{
    setObjectName(QStringLiteral("TForm1"));
    m_debounce = std::make_unique<Debounce>(
        std::make_unique<QtSwitchTimer>(QStringLiteral("Timer1"), options.timer1IntervalMs, this),
        std::make_unique<QtSwitchTimer>(QStringLiteral("Timer2"), options.timer2IntervalMs, this),
        [this] { redrawPreview(); });
    // Timer2 runs from the start; the first change report switches it off.
    m_debounce->timer2().setEnabled(true);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    // The pages scroll when the window is smaller than they are; nothing is cut.
    m_pageScroll = new QScrollArea(central);
    m_pageScroll->setObjectName(QStringLiteral("pageScroll"));
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    // A click on a button that takes no focus leaves it where it was, not on the scroll area.
    m_pageScroll->setFocusPolicy(Qt::NoFocus);
    m_notebook = new QTabWidget(m_pageScroll);
    m_notebook->setObjectName(QStringLiteral("TabbedNotebook1"));
    // Every page title stays readable: the pages are as wide as the tabs need.
    m_notebook->setUsesScrollButtons(false);
    m_pageScroll->setWidget(m_notebook);
    layout->addWidget(m_pageScroll);
    setCentralWidget(central);
    buildMenu();

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("StatusBar1Text"));
    // A long message is cut at the window's edge (the whole of it is the tooltip) instead of
    // widening the window past the screen.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(m_status, 1);
    m_showInFolder = new QToolButton(bar);
    m_showInFolder->setObjectName(QStringLiteral("showInFolderButton"));
    m_showInFolder->setText(QStringLiteral("Показать в папке"));
    m_showInFolder->setAutoRaise(true);
    m_showInFolder->setFocusPolicy(Qt::NoFocus);
    m_showInFolder->hide();
    connect(m_showInFolder, &QToolButton::clicked, this, [this] {
        const QString folder = QFileInfo(m_shownFile).absolutePath();
        if (!openWithShell(QUrl::fromLocalFile(folder)))
            showError(this, QStringLiteral("Не удалось открыть папку %1.").arg(QDir::toNativeSeparators(folder)));
    });
    bar->addWidget(m_showInFolder);
    setStatusBar(bar);

    m_vers = new QLabel(QLatin1String(ProgramVersion), this);
    m_vers->setObjectName(QStringLiteral("vers"));
    m_vers->hide();

    // Start-up, in the order the fields depend on each other.
    m_startDirectory = QDir::currentPath();
    setWindowTitle(caption());
    loadStartupEmblem(m_document, m_startDirectory);
    buildPages();
    bar->addPermanentWidget(new JobProgress(m_creationPage->job(), this, bar));
    connect(&m_creationPage->job(), &BackgroundJob::stopped, this,
            [this] { setStatusText(QStringLiteral("Остановлено")); });
    // A job works on a copy of the raster: undo waits until its result is in place.
    connect(&m_creationPage->job(), &BackgroundJob::started, this, &MainWindow::updateTitleAndActions);
    connect(&m_creationPage->job(), &BackgroundJob::finished, this, &MainWindow::updateTitleAndActions);
    m_previewShown = false;

    m_previewWindow = new PreviewWindow(m_document, this);
    addDockWidget(Qt::RightDockWidgetArea, m_previewWindow);
    connect(m_previewWindow, &PreviewWindow::closedByUser, this, [this] {
        m_previewShown = false;
        m_previewToggle->setChecked(false);
    });
    connect(m_previewWindow, &PreviewWindow::elementPressed, this, &MainWindow::chooseElement);
    connect(m_previewWindow, &PreviewWindow::ringTextDragged, this, &MainWindow::dragRingText);
    connect(m_previewWindow, &PreviewWindow::pictureDragged, this, &MainWindow::dragPicture);
    connect(m_previewWindow, &PreviewWindow::dragFinished, this, [this] { m_edits->endGesture(); });
    // Redraws follow a change as soon as drawing is quick enough for it.
    connect(m_previewWindow, &PreviewWindow::redrawn, this,
            [this] { m_debounce->paceTo(m_previewWindow->lastDrawMs()); });
    m_aboutWindow = new AboutWindow(this, m_vers, [this] { N9Click(); });

    showDocumentInViews();
    m_previewShown = options.showSealView && outlineIsSet(m_document);
    m_previewToggle->setChecked(m_previewShown);
    m_previewWindow->setVisible(m_previewShown);
    restoreLayout();
    // Only the page shown asks for room, so a narrow page does not scroll for a wide one.
    connect(m_notebook, &QTabWidget::currentChanged, this, &MainWindow::fitPagesToTheShownOne);
    fitPagesToTheShownOne();
    showr();
    setStatusText(QString());

    m_snapshot = std::make_unique<NewSealSnapshot>(m_workingDirectory.filePath(WorkingDirectory::newSealFileName()));
    QString error;
    if (!m_snapshot->save(m_document, &error))
        setStatusText(error);
    else if (!m_workingDirectory.error().isEmpty())
        setStatusText(m_workingDirectory.error());

    m_edits = new EditHistory(m_document, this);
    connect(m_edits, &EditHistory::stateChanged, this, &MainWindow::updateTitleAndActions);
    updateTitleAndActions();

    m_autosave = new Autosave(options.recoveryRoot, options.autosaveIntervalMs,
                              {&m_document, m_edits,
                               [this] {
                                   const SealRaster &raster = m_creationPage->raster();
                                   return raster.created() ? raster.image() : QImage();
                               },
                               [this] { return m_fileName; }},
                              this);
    connect(m_edits, &EditHistory::stateChanged, m_autosave, &Autosave::designChanged);
    connect(m_autosave, &Autosave::failed, this, &MainWindow::setStatusText);
    // A long job is where a crash is likeliest: the copy is made before it starts.
    connect(&m_creationPage->job(), &BackgroundJob::started, m_autosave, &Autosave::saveNow);

    // Faults marked on the seal view while the design is edited; only while the view is shown.
    m_liveCheck = new LiveCheck(m_document, this);
    m_liveCheck->setOn(m_liveCheckAction->isChecked());
    m_liveCheck->setShown(m_previewWindow->isVisible());
    connect(m_liveCheckAction, &QAction::toggled, this, [this](bool on) {
        LiveCheck::storeOn(on);
        m_liveCheck->setOn(on);
    });
    connect(m_edits, &EditHistory::stateChanged, m_liveCheck, &LiveCheck::designChanged);
    connect(m_previewWindow, &PreviewWindow::redrawn, m_liveCheck, &LiveCheck::designChanged);
    connect(m_previewWindow, &QDockWidget::visibilityChanged, m_liveCheck, &LiveCheck::setShown);
    connect(m_liveCheck, &LiveCheck::marksChanged, m_previewWindow, &PreviewWindow::setFindingMarks);
    m_liveCheck->designChanged();
}

MainWindow::~MainWindow()
{
    // The history watches the focus, which moves while the widgets go, after the design has.
    delete std::exchange(m_edits, nullptr);
}

QWidget *MainWindow::buildToolBar()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel6"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    auto add = [&](const char *name, const QString &hint, const QIcon &icon) {
        auto *b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setIcon(icon);
        b->setIconSize(QSize(20, 20));
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    QToolButton *newButton = add("SpeedButton41", QStringLiteral("Создать новую печать"), toolbaricons::newSeal());
    QToolButton *open =
        add("SpeedButton39", QStringLiteral("Открыть параметры печати"), toolbaricons::openParameters());
    QToolButton *save =
        add("SpeedButton36", QStringLiteral("Сохранить параметры печати"), toolbaricons::saveParameters());
    QToolButton *savePicture =
        add("SpeedButton37", QStringLiteral("Сохранить рисунок печати"), toolbaricons::savePicture());
    QToolButton *print = add("SpeedButton38", QStringLiteral("Распечатать"), toolbaricons::print());
    QToolButton *exportButton = add("exportButton", QStringLiteral("Экспорт печати в PDF, SVG, PNG или для гравировки"),
                                    toolbaricons::exportSeal());
    m_previewToggle = add("SpeedButton35", QStringLiteral("Предварительный просмотр"), toolbaricons::preview());
    m_previewToggle->setCheckable(true);
    m_undoButton = add("UndoButton", QStringLiteral("Отменить (Ctrl+Z)"),
                       QIcon::fromTheme(QStringLiteral("edit-undo"), style()->standardIcon(QStyle::SP_ArrowBack)));
    m_redoButton = add("RedoButton", QStringLiteral("Повторить (Ctrl+Shift+Z)"),
                       QIcon::fromTheme(QStringLiteral("edit-redo"), style()->standardIcon(QStyle::SP_ArrowForward)));
    QToolButton *word =
        add("SpeedButton42", QStringLiteral("Вставить печать в документ MS Word"), toolbaricons::wordDocument());
    m_inkButton = add("inkColourButton", QStringLiteral("Цвет краски"), toolbaricons::inkColour(m_document.inkColor));
    m_inkButton->setPopupMode(QToolButton::InstantPopup);
    auto *inks = new QMenu(m_inkButton);
    inks->setObjectName(QStringLiteral("inkColourMenu"));
    for (const InkPreset &preset : inkPresets()) {
        QAction *a = inks->addAction(toolbaricons::inkColour(preset.colour), preset.name);
        const uint32_t colour = preset.colour;
        connect(a, &QAction::triggered, this, [this, colour] { setInkColour(colour); });
    }
    inks->addSeparator();
    connect(inks->addAction(QStringLiteral("Другой…")), &QAction::triggered, this, [this] {
        if (const std::optional<uint32_t> chosen = chooseColour(this, m_document.inkColor))
            setInkColour(*chosen);
    });
    m_inkButton->setMenu(inks);
    QToolButton *check = add("CheckDesignButton", QStringLiteral("Проверка макета для изготовления"), QIcon());
    check->setText(QStringLiteral("Проверить"));
    check->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addStretch(1);

    connect(newButton, &QToolButton::clicked, this, &MainWindow::newSeal);
    connect(m_undoButton, &QToolButton::clicked, this, &MainWindow::undo);
    connect(m_redoButton, &QToolButton::clicked, this, &MainWindow::redo);
    connect(open, &QToolButton::clicked, this, &MainWindow::N3Click);
    connect(save, &QToolButton::clicked, this, &MainWindow::N1Click);
    // The pages come later; the click finds the raster page then.
    connect(savePicture, &QToolButton::clicked, this, [this] { m_creationPage->N2Click(); });
    connect(print, &QToolButton::clicked, this, [this] { m_creationPage->SpeedButton18Click(); });
    connect(exportButton, &QToolButton::clicked, this, &MainWindow::exportSeal);
    connect(word, &QToolButton::clicked, this, [this] { SpeedButton42Click(*m_creationPage, m_document); });
    // clicked comes after the button has changed its state, as the handler expects.
    connect(m_previewToggle, &QToolButton::clicked, this, &MainWindow::SpeedButton35Click);
    connect(check, &QToolButton::clicked, this, &MainWindow::showCheckWindow);
    return panel;
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &keys = {}) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        return a;
    };
    QMenu *file = bar->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("N7"));
    connect(item(file, "N5", QStringLiteral("&Создать новую печать"), QKeySequence::New), &QAction::triggered, this,
            &MainWindow::newSeal);
    connect(item(file, "N1", QStringLiteral("Со&хранить параметры"), QKeySequence::Save), &QAction::triggered, this,
            &MainWindow::N1Click);
    connect(item(file, "SaveAsItem", QStringLiteral("Сохранить &как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &MainWindow::saveAs);
    connect(item(file, "N3", QStringLiteral("&Открыть параметры"), QKeySequence::Open), &QAction::triggered, this,
            &MainWindow::N3Click);
    m_recentMenu = file->addMenu(QStringLiteral("&Недавние"));
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    connect(item(file, "NewFromTemplate", QStringLiteral("Создать по о&бразцу…")), &QAction::triggered, this,
            &MainWindow::newFromTemplate);
    connect(item(file, "CheckDesign", QStringLiteral("Про&верить макет…")), &QAction::triggered, this,
            &MainWindow::showCheckWindow);
    m_liveCheckAction = item(file, "LiveCheckItem", QStringLiteral("Проверять на хо&ду"));
    m_liveCheckAction->setCheckable(true);
    m_liveCheckAction->setChecked(LiveCheck::storedOn());
    connect(item(file, "N2", QStringLiteral("Сохранить рисунок &печати")), &QAction::triggered, this,
            [this] { m_creationPage->N2Click(); });
    connect(item(file, "exportAction", QStringLiteral("&Экспорт…")), &QAction::triggered, this,
            &MainWindow::exportSeal);
    connect(item(file, "StampPdfItem", QStringLiteral("Поставить печать на P&DF…")), &QAction::triggered, this,
            &MainWindow::showStampWindow);
    connect(item(file, "PrintItem", QStringLiteral("&Распечатать"), QKeySequence::Print), &QAction::triggered, this,
            [this] { m_creationPage->SpeedButton18Click(); });
    file->addSeparator();
    connect(item(file, "N6", QStringLiteral("В&ыход"), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
            &MainWindow::close);

    QMenu *edit = bar->addMenu(QStringLiteral("&Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    m_undoAction = item(edit, "UndoItem", QStringLiteral("&Отменить"));
    m_undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    m_redoAction = item(edit, "RedoItem", QStringLiteral("&Повторить"));
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undoAction, &QAction::triggered, this, &MainWindow::undo);
    connect(m_redoAction, &QAction::triggered, this, &MainWindow::redo);

    QMenu *help = bar->addMenu(QStringLiteral("По&мощь"));
    help->setObjectName(QStringLiteral("N8"));
    connect(item(help, "N9", QStringLiteral("&Документация"), QKeySequence::HelpContents), &QAction::triggered, this,
            &MainWindow::N9Click);
    connect(item(help, "N10", QStringLiteral("&О программе")), &QAction::triggered, this, &MainWindow::N10Click);
}

void MainWindow::buildPages()
{
    auto add = [this](QWidget *page, DocumentView *view, const QString &title) {
        m_notebook->addTab(page, title);
        m_views.push_back(view);
    };
    auto *strings = new StringsPage(*this, m_notebook);
    add(strings, strings, QStringLiteral("Строки"));
    m_ringLinePanel = new RingLinePanel(m_document, m_notebook);
    connectPanel(m_ringLinePanel, *this);
    add(m_ringLinePanel, m_ringLinePanel, QStringLiteral("Параметры строк"));
    auto *centre = new CentrePage(*this, m_notebook);
    add(centre, centre, QStringLiteral("Центр"));
    m_ringTextPanel = strings->ringTextPanel();
    m_centreTextPanel = centre->centreTextPanel();
    m_centrePicturePanel = centre->centrePicturePanel();

    // These two act on all three editors, so they come once both text panels exist.
    SealTextEdit *editor1 = m_ringTextPanel->editor1();
    SealTextEdit *editor2 = m_ringTextPanel->editor2();
    SealTextEdit *editorc = m_centreTextPanel->editorc();
    m_angleQuotes = new AngleQuotesBox(m_document, {editor1, editor2, editorc}, m_ringLinePanel);
    m_ringLinePanel->addCommonOption(m_angleQuotes);
    m_clipboardMenu = new EditorClipboardMenu(m_document, editor1, editor2, editorc, this);
    connect(m_notebook, &QTabWidget::currentChanged, this, [this](int page) {
        m_clipboardMenu->setLinePageShown(page == 0);
        setStatusText(QString());
    });
    m_shapePage = new ShapePage(*this, m_notebook);
    add(m_shapePage, m_shapePage, QStringLiteral("Форма"));
    connect(m_shapePage->outlinePanel(), &OutlineEditorPanel::outlineKindLaidOut, m_ringLinePanel,
            &RingLinePanel::updateUnderlineOptions);
    m_creationPage = new CreationPage(*this, m_workingDirectory.path(), m_notebook);
    add(m_creationPage, m_creationPage, QStringLiteral("Создание и редактирование"));
    // Making and editing the picture are steps of the one history.
    connect(m_creationPage, &CreationPage::rasterChanged, this, [this](const QString &name, const QString &where) {
        const SealRaster &raster = m_creationPage->raster();
        m_edits->recordRaster(raster.created() ? raster.image() : QImage(), {name, where});
    });
    setPageTabOrder(m_notebook);
}

namespace {
// Window layouts are kept per screen: a laptop's and a desktop monitor's differ.
QString layoutGroup(const QScreen *screen)
{
    if (!screen)
        return QStringLiteral("window/default");
    const QSize size = screen->size();
    return QStringLiteral("window/%1-%2x%3").arg(screen->name()).arg(size.width()).arg(size.height());
}
} // namespace

void MainWindow::restoreLayout()
{
    QSettings settings;
    settings.beginGroup(layoutGroup(screen()));
    const bool restored = restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("state")).toByteArray());
    settings.endGroup();
    // The seal view takes what the editors leave over.
    m_pageScroll->setMaximumWidth(m_notebook->sizeHint().width() +
                                  m_pageScroll->verticalScrollBar()->sizeHint().width() +
                                  2 * m_pageScroll->frameWidth());
    if (!restored)
        placeOnScreen();
}

void MainWindow::fitPagesToTheShownOne()
{
    for (int i = 0; i < m_notebook->count(); ++i) {
        const auto policy = i == m_notebook->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_notebook->widget(i)->setSizePolicy(policy, policy);
    }
    m_notebook->updateGeometry();
}

void MainWindow::saveLayout() const
{
    QSettings settings;
    settings.beginGroup(layoutGroup(screen()));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
}

void MainWindow::placeOnScreen()
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The editors as they like to be and the seal view beside them, at least MinimumViewSide
    // wide: on a small screen the whole screen, on a large one most of it.
    const QRect room = s->availableGeometry();
    const int editorsWidth = m_pageScroll->maximumWidth();
    const int editorsHeight =
        m_notebook->sizeHint().height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height() + 40;
    const bool small =
        room.width() < editorsWidth + 2 * PreviewWindow::MinimumViewSide || room.height() < editorsHeight + 100;
    const QSize size = small ? room.size() : QSize(room.width() * 9 / 10, room.height() * 9 / 10);
    resize(size);
    move(room.x() + (room.width() - size.width()) / 2, room.y() + (room.height() - size.height()) / 2);
    if (small)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Once laid out on the screen, the view gets what the editors leave, never less than its least.
    QTimer::singleShot(0, this, [this, editorsWidth] {
        resizeDocks({m_previewWindow}, {std::max(PreviewWindow::MinimumViewSide + 20, width() - editorsWidth)},
                    Qt::Horizontal);
    });
}

void MainWindow::showr()
{
    m_debounce->showr();
    if (m_edits)
        m_edits->changed();
}

void MainWindow::setStatusText(const QString &text)
{
    m_status->setText(text);
    m_status->setToolTip(text);
    m_showInFolder->hide();
}

void MainWindow::showWrittenFile(const QString &path)
{
    setStatusText(QStringLiteral("Записан файл «%1»").arg(QDir::toNativeSeparators(path)));
    m_shownFile = path;
    m_showInFolder->show();
}

QString MainWindow::statusText() const
{
    return m_status->text();
}

void MainWindow::redrawPreview()
{
    if (m_previewShown)
        m_previewWindow->redraw();
}

void MainWindow::showPageOf(QWidget *widget)
{
    for (int i = 0; i < m_notebook->count(); ++i)
        if (m_notebook->widget(i)->isAncestorOf(widget))
            m_notebook->setCurrentIndex(i);
}

void MainWindow::chooseElement(const SealElement &element)
{
    const bool picture = element.kind == SealElementKind::CentrePicture;
    // Undoing a drag shows the field it changed: the picture's offset or the ring's.
    m_edits->beginGesture(m_previewWindow->paintbox1(),
                          picture ? StepInfo{QStringLiteral("перемещение рисунка"), QStringLiteral("LabeledEdit15")}
                                  : StepInfo{QStringLiteral("перемещение текста"), QStringLiteral("LabeledEdit3")});
    SealTextEdit *editor = nullptr;
    switch (element.kind) {
    case SealElementKind::None:
        return;
    case SealElementKind::FrameLine:
        showPageOf(m_shapePage);
        return;
    case SealElementKind::Underline:
        m_ringLinePanel->chooseRingLine(element.line);
        showPageOf(m_ringLinePanel);
        return;
    case SealElementKind::InnerLine: // "Толщина обвода" is on the page of the centre
        showPageOf(m_centrePicturePanel);
        return;
    case SealElementKind::RingTopText:
    case SealElementKind::RingBottomText:
        m_dragStartOffsetPercent = m_document.ringLine(element.line).offsetPercent;
        m_ringLinePanel->chooseRingLine(element.line);
        showPageOf(m_ringTextPanel);
        editor = element.kind == SealElementKind::RingTopText ? m_ringTextPanel->editor1() : m_ringTextPanel->editor2();
        break;
    case SealElementKind::CentreText:
        showPageOf(m_centreTextPanel);
        editor = m_centreTextPanel->editorc();
        break;
    case SealElementKind::CentrePicture: {
        const size_t i = size_t(element.line - 1);
        m_dragStartMm = QPointF(m_document.pictureOffsetXMm.at(i), m_document.pictureOffsetYMm.at(i));
        showPageOf(m_centrePicturePanel);
        m_centrePicturePanel->chooseSlot(element.line);
        return;
    }
    }
    // The caret before the letter pointed at.
    const QTextBlock block = editor->document()->findBlockByNumber(element.line - 1);
    if (!block.isValid())
        return;
    QTextCursor caret(block);
    caret.setPosition(block.position() + std::clamp(element.charIndex, 0, block.length() - 1));
    editor->setTextCursor(caret);
    editor->setFocus(Qt::MouseFocusReason);
    editor->ensureCursorVisible();
}

void MainWindow::dragRingText(int ringLine, double degrees)
{
    // The ring's offset is a whole percent of its length: 3.6° a step on a circle. The text
    // follows the pointer clockwise as the offset grows.
    RingLineParams &line = m_document.ringLine(ringLine);
    int offset = m_dragStartOffsetPercent + int(std::lround(degrees / 3.6));
    offset = ((offset + 50) % 100 + 100) % 100 - 50;
    if (offset == line.offsetPercent)
        return;
    line.offsetPercent = offset;
    m_ringLinePanel->showDocument();
    showr();
}

void MainWindow::dragPicture(int slot, QPointF mm)
{
    const size_t i = size_t(slot - 1);
    // Tenths of a millimetre, as the fields show them.
    m_document.pictureOffsetXMm.at(i) = std::round((m_dragStartMm.x() + mm.x()) * 10) / 10;
    m_document.pictureOffsetYMm.at(i) = std::round((m_dragStartMm.y() + mm.y()) * 10) / 10;
    m_centrePicturePanel->showSlot();
    showr();
}

void MainWindow::setInkColour(uint32_t colour)
{
    m_edits->nameNextStep({QStringLiteral("цвет краски"), m_inkButton->objectName()});
    recolourInks(m_document, colour);
    // One step of the history, like any edit.
    showLoadedDocument();
}

void MainWindow::showDocumentInViews()
{
    m_inkButton->setIcon(toolbaricons::inkColour(m_document.inkColor));
    for (DocumentView *view : m_views)
        view->showDocument();
    m_angleQuotes->showDocument();
}

void MainWindow::showLoadedDocument()
{
    showDocumentInViews();
    showr();
}

void MainWindow::newSeal()
{
    if (!maybeSave())
        return;
    QString error;
    if (!m_snapshot->load(m_document, &error)) {
        showError(this, error);
        return;
    }
    showLoadedDocument();
    // One undoable step; the new design has nothing to save yet.
    m_fileName.clear();
    m_edits->markSaved();
}

namespace {
QString parameterFilter()
{
    return QStringLiteral("Параметры Velunor 0.8 (*.v80)");
}
} // namespace

void MainWindow::newFromTemplate()
{
    TemplateGallery gallery(this);
    if (gallery.exec() != QDialog::Accepted)
        return;
    std::optional<SealDocument> made = buildTemplate(gallery.chosenName());
    if (!made || !maybeSave())
        return;
    m_document = std::move(*made);
    showLoadedDocument();
    // Like a new seal: one undoable step, a design with no file and nothing to save yet.
    m_fileName.clear();
    m_edits->changed();
    m_edits->markSaved();
}

void MainWindow::showStampWindow()
{
    const bool fresh = !m_stampWindow;
    if (fresh)
        m_stampWindow = new StampWindow(m_document, this);
    m_stampWindow->show();
    m_stampWindow->raise();
    if (fresh)
        QMetaObject::invokeMethod(
            m_stampWindow,
            [this] {
                if (const QString path = m_stampWindow->askOpenPath(); !path.isEmpty())
                    m_stampWindow->openDocument(path);
            },
            Qt::QueuedConnection);
}

void MainWindow::showCheckWindow()
{
    if (!m_checkWindow) {
        m_checkWindow = new CheckWindow(m_document, this);
        m_checkWindow->job().setInlineWaitMs(m_checkInlineWaitMs);
        connect(m_edits, &EditHistory::stateChanged, m_checkWindow, &CheckWindow::designChanged);
        connect(&m_checkWindow->job(), &BackgroundJob::started, m_autosave, &Autosave::saveNow);
        // Another rule set chosen there marks the seal view by it.
        connect(&m_checkWindow->job(), &BackgroundJob::started, m_liveCheck, &LiveCheck::designChanged);
    }
    m_checkWindow->show();
    m_checkWindow->raise();
    // Findings of an earlier state of the design would mislead: the window always shows the
    // design as it is.
    m_checkWindow->runCheck();
}

void MainWindow::N1Click()
{
    // A design that has its file is saved there, without a dialog.
    if (m_fileName.isEmpty())
        saveAs();
    else
        saveTo(m_fileName);
}

void MainWindow::saveAs()
{
    const QString name = chooseFile(this, FileDialogKind::Save, parameterFilter(), designFolder());
    if (name.isEmpty())
        return;
    saveTo(withParameterExtension(name));
}

void MainWindow::N3Click()
{
    if (!maybeSave())
        return;
    const QString name = chooseFile(this, FileDialogKind::Open, parameterFilter(), designFolder());
    if (name.isEmpty())
        return;
    loadFrom(withParameterExtension(name));
}

bool MainWindow::openFile(const QString &path)
{
    // Said before asking about unsaved changes: nothing is to be replaced.
    if (!QFileInfo::exists(path)) {
        showError(this, QStringLiteral("Файл «%1» не найден.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return maybeSave() && loadFrom(path);
}

bool MainWindow::openRecent(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        RecentFiles().remove(path);
        showError(
            this,
            QStringLiteral("Файл «%1» не найден. Он убран из списка недавних.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return openFile(path);
}

bool MainWindow::saveTo(const QString &path)
{
    QString error;
    if (!saveParameterFile(m_document, path, &error)) {
        showError(this, error);
        return false;
    }
    m_fileName = path;
    RecentFiles().add(path);
    m_edits->markSaved();
    showWrittenFile(path);
    return true;
}

bool MainWindow::loadFrom(const QString &path)
{
    QString error;
    QStringList corrected;
    // A file that does not load leaves the current design as it was.
    if (!loadParameterFile(path, m_document, &error, &corrected)) {
        showError(this, error);
        return false;
    }
    showLoadedDocument();
    m_fileName = path;
    RecentFiles().add(path);
    m_edits->markSaved(); // loading is a step of its own: it can be undone
    // Numbers brought into range: said once the design is shown, in the words of the command line.
    if (!corrected.isEmpty())
        showMessage(this, corrected.join(QLatin1Char('\n')));
    return true;
}

bool MainWindow::restoreDesign(const RecoveryCopy &copy, QString *error)
{
    SealDocument restored;
    QString why;
    if (!readParameters(copy.design, restored, &why)) {
        if (error)
            *error = QStringLiteral("Копия макета повреждена: %1.").arg(why);
        return false;
    }
    QImage raster;
    if (!copy.raster.isEmpty()) {
        const std::optional<QImage> picture = readBmp(copy.raster, &why);
        if (!picture || picture->format() != SealRaster::Format || picture->width() != picture->height()) {
            if (error)
                *error = QStringLiteral("Рисунок печати в копии повреждён: %1.")
                             .arg(picture ? QStringLiteral("это не рисунок печати") : why);
            return false;
        }
        raster = *picture;
    }
    m_edits->nameNextStep({QStringLiteral("восстановление макета"), QString()});
    m_document = std::move(restored);
    showLoadedDocument();
    m_fileName = copy.fileName;
    m_creationPage->showRaster(raster);
    m_edits->recordRaster(raster, {QStringLiteral("восстановление рисунка"), QString()});
    // Nothing of it is in a file yet, whatever file it came from.
    m_edits->markUnsaved();
    // This run's own copy, before the leftover goes.
    m_autosave->saveNow();
    return true;
}

bool MainWindow::maybeSave()
{
    m_edits->flush();
    if (!m_edits->history().isModified())
        return true;
    switch (askToSaveChanges(this, m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName())) {
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::Save:
        break;
    }
    QString path = m_fileName;
    if (path.isEmpty()) {
        path = chooseFile(this, FileDialogKind::Save, parameterFilter(), designFolder());
        if (path.isEmpty())
            return false;
        path = withParameterExtension(path);
    }
    return saveTo(path);
}

void MainWindow::undo()
{
    if (m_creationPage->job().running())
        return;
    const void *raster = m_edits->history().rasterKey();
    if (m_edits->undo())
        showRestored(raster != m_edits->history().rasterKey());
}

void MainWindow::redo()
{
    if (m_creationPage->job().running())
        return;
    const void *raster = m_edits->history().rasterKey();
    if (m_edits->redo())
        showRestored(raster != m_edits->history().rasterKey());
}

void MainWindow::showRestored(bool rasterChanged)
{
    if (rasterChanged)
        m_creationPage->showRaster(m_edits->history().raster());
    showDocumentInViews();
    // The editors hold the restored texts now: the font controls show what is at the caret,
    // not what the text before the undo had there.
    m_ringTextPanel->fontControls()->refreshFromSelection();
    m_centreTextPanel->fontControls()->refreshFromSelection();
    m_debounce->showr();
    m_edits->restored();
    showStepPlace(m_edits->lastRestored());
}

void MainWindow::showStepPlace(const StepInfo &step)
{
    if (step.where.isEmpty())
        return;
    auto *place = findChild<QWidget *>(step.where);
    if (!place)
        return;
    showPageOf(place);
    if (!place->isVisible())
        return;
    m_pageScroll->ensureWidgetVisible(place);
    // A short mark over the field, not a focus move: the keys stay where they were. A frame on
    // top shows on any widget, also on the picture view, which paints over its own background.
    const char *marked = "historyMarked";
    if (place->property(marked).toBool())
        return;
    auto *mark = new QFrame(place);
    mark->setObjectName(QStringLiteral("historyMark"));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setStyleSheet(
        QStringLiteral("QFrame#historyMark { border: 3px solid #e0a000; background: rgba(255, 220, 60, 70); }"));
    mark->setGeometry(place->rect());
    mark->show();
    mark->raise();
    place->setProperty(marked, true);
    QTimer::singleShot(MarkMs, mark, [mark, marked] {
        mark->parentWidget()->setProperty(marked, false);
        mark->deleteLater();
    });
}

void MainWindow::updateTitleAndActions()
{
    const QString name = m_fileName.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(m_fileName).fileName();
    setWindowTitle(name + QStringLiteral("[*] — ") + caption());
    const DocumentHistory &h = m_edits->history();
    setWindowModified(h.isModified());
    const bool idle = !m_creationPage->job().running();
    const bool canUndo = idle && h.canUndo(), canRedo = idle && h.canRedo();
    m_undoAction->setEnabled(canUndo);
    m_redoAction->setEnabled(canRedo);
    m_undoAction->setText(stepMenuText(QStringLiteral("&Отменить"), h.undoStep()));
    m_redoAction->setText(stepMenuText(QStringLiteral("&Повторить"), h.redoStep()));
    m_undoButton->setEnabled(canUndo);
    m_redoButton->setEnabled(canRedo);
    m_undoButton->setToolTip(stepMenuText(QStringLiteral("Отменить"), h.undoStep()) + QStringLiteral(" (Ctrl+Z)"));
    m_redoButton->setToolTip(stepMenuText(QStringLiteral("Повторить"), h.redoStep()) +
                             QStringLiteral(" (Ctrl+Shift+Z)"));
}

void MainWindow::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = RecentFiles().files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        QAction *a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(path);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    if (files.isEmpty())
        m_recentMenu->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
}

void MainWindow::SpeedButton35Click(bool down)
{
    // Hiding needs nothing; showing needs an outline to draw.
    if (down && !outlineIsSet(m_document)) {
        m_previewToggle->setChecked(false);
        showMessage(this, QStringLiteral("Установите форму!"));
        return;
    }
    // A floating view may be covered by other windows: the toggle brings it forward rather
    // than hiding it. Docked, it hides and shows the view.
    if (!down && m_previewWindow->isVisible() && m_previewWindow->isFloating()) {
        m_previewToggle->setChecked(true);
        m_previewWindow->raise();
        return;
    }
    m_previewShown = down;
    if (!down) {
        m_previewWindow->hide();
        return;
    }
    m_previewWindow->show();
    m_previewWindow->raise();
    m_previewWindow->redraw();
}

QString MainWindow::documentationPath()
{
    const QString name = QStringLiteral("documentation.htm");
    if (QFileInfo::exists(QDir::current().filePath(name)))
        return QDir::current().absoluteFilePath(name);
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    // An installed program: <prefix>/bin/velunor and <prefix>/share/doc/velunor/.
    const QString installed = programDir.filePath(QStringLiteral("../share/doc/velunor/") + name);
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).absoluteFilePath();
    return QDir::current().absoluteFilePath(name);
}

void MainWindow::N9Click()
{
    const QString path = documentationPath();
    if (!QFileInfo::exists(path)) {
        showError(this, QStringLiteral("Не найден файл документации %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (openWithShell(QUrl::fromLocalFile(path)))
        return;
    // No program for HTML here: the guide in our own window.
    if (!m_guideWindow)
        m_guideWindow = new GuideWindow(this);
    if (!m_guideWindow->showGuide(path))
        showError(this,
                  QStringLiteral("Не удалось прочитать файл документации %1.").arg(QDir::toNativeSeparators(path)));
}

void MainWindow::exportSeal()
{
    const SealRaster &raster = m_creationPage->raster();
    showExportDialog(this, m_document, raster.created() ? raster.image() : QImage(), m_creationPage->job(),
                     [this](const QString &fileName) { showWrittenFile(fileName); });
}

void MainWindow::N10Click()
{
    m_aboutWindow->showCentred();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == FieldStatusEvent::eventType()) {
        // A numeric field says what is wrong with its text, or that it is right again: then
        // only its own hint is taken away, not another message.
        const QString &text = static_cast<FieldStatusEvent *>(event)->text();
        if (!text.isEmpty())
            setStatusText(text);
        else if (NumberField::isInvalidMessage(statusText()))
            setStatusText(QString());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    m_workingDirectory.removeWorkingFiles(m_undoCount);
    // Saved or given up by the user: nothing to recover.
    m_autosave->stop();
    saveLayout();
    event->accept();
    // The other windows go with the program.
    QCoreApplication::quit();
}

} // namespace velunor
