/*
 * GoogleTest cases that drive the main window much as a user would, through the `window` and
 * `catcher` members of the test::MainWindowTest fixture. They find widgets and actions by object
 * name, click or trigger them, and then check the document, the panels and the messages, errors
 * and opened URLs that `catcher` records. Some state outlives a single test: the "window" group in
 * QSettings, the global file chooser, the current folder and the default locale. Tests that change
 * the settings group or the file chooser put it back, through a scope guard or by restoring the
 * chooser that setFileChooser returned. StartupEmblem is the one plain test; it needs no window
 * and calls loadStartupEmblem on a bare SealDocument.
 */
#include "document/inkcolours.h"
#include "document/parameterfile.h"
#include "gui/main/aboutwindow.h"
#include "gui/main/designfolder.h"
#include "gui/main/edithistory.h"
#include "gui/main/guidewindow.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "gui/main/recentfiles.h"
#include "gui/main/startupemblem.h"
#include "mainwindowtest.h"
#include "messagecatcher.h"
#include "widgets/imageview.h"
#include "widgets/savequestion.h"
#include "widgets/updown.h"
#include "widgets/zoomview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Adds one helper to the shared fixture: it finds a tool button by its object name through the
// base fixture's child lookup, which keeps the many toolbar checks short.
struct MainWindowFixture : test::MainWindowTest {
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
};

TEST_F(MainWindowFixture, ShellHasTheNamedMenusToolBarPagesAndStatusBar)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("TForm1"));
    // "[*]" is Qt's windowModified placeholder, so the title carries no marker while the design is
    // unchanged.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Без имени[*] — Velunor 0.85"));
    EXPECT_EQ(window->menuBar()->objectName(), QStringLiteral("MainMenu1"));

    // The usual shortcuts are set (every menu is checked as a whole below).
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("N5"))->shortcut(), QKeySequence(QKeySequence::New));
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("N3"))->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("N1"))->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("SaveAsItem"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("PrintItem"))->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("N9"))->shortcut(), QKeySequence(Qt::Key_F1));

    // The toolbar panel must exist before its buttons are checked; the ASSERT stops the test here
    // instead of crashing on a null pointer.
    QWidget *bar = window->findChild<QWidget *>(QStringLiteral("Panel6"));
    ASSERT_TRUE(bar);
    const std::vector<std::pair<const char *, QString>> buttons{
        {"SpeedButton41", QStringLiteral("Создать новую печать")},
        {"SpeedButton39", QStringLiteral("Открыть параметры печати")},
        {"SpeedButton36", QStringLiteral("Сохранить параметры печати")},
        {"SpeedButton37", QStringLiteral("Сохранить рисунок печати")},
        {"SpeedButton38", QStringLiteral("Распечатать")},
        {"exportButton", QStringLiteral("Экспорт печати в PDF, SVG, PNG или для гравировки")},
        {"SpeedButton35", QStringLiteral("Предварительный просмотр")},
        {"SpeedButton42", QStringLiteral("Вставить печать в документ MS Word")},
    };
    // Starting at -1 lets a first button at x = 0 pass. After that each button must lie strictly
    // right of the one before, so the order of the vector is the left-to-right order on the bar.
    int previousX = -1;
    for (const auto &[name, hint] : buttons) {
        QToolButton *b = button(name);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->toolTip(), hint) << name;
        EXPECT_GT(b->x(), previousX) << name << " is out of order";
        previousX = b->x();
    }
    // The preview toggle is checkable, so its checked state can mirror whether the seal view is
    // shown; later tests rely on this.
    EXPECT_TRUE(button("SpeedButton35")->isCheckable());

    QTabWidget *pages = window->notebook();
    EXPECT_EQ(pages->objectName(), QStringLiteral("TabbedNotebook1"));
    QStringList titles;
    // Tab titles are collected in index order. Later tests rely on index 2 being "Центр".
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Строки"), QStringLiteral("Параметры строк"), QStringLiteral("Центр"),
                                   QStringLiteral("Форма"), QStringLiteral("Создание и редактирование")}));
    EXPECT_EQ(window->statusBar()->objectName(), QStringLiteral("StatusBar1"));
    EXPECT_TRUE(window->statusText().isEmpty());
    // A fixed-size window would have equal minimum and maximum sizes.
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "the main window is resizable";
    EXPECT_EQ(window->dockWidgetArea(window->previewWindow()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(window->previewWindow()->isVisible()) << "the seal is shown from the start";
    // The version label exists and holds the version text, but it is not shown in the window.
    auto *vers = window->findChild<QLabel *>(QStringLiteral("vers"));
    ASSERT_TRUE(vers);
    EXPECT_EQ(vers->text(), QStringLiteral("0.85"));
    EXPECT_FALSE(vers->isVisible());
}

// The mnemonic letter of a menu text ("Сохранить &как…" → "к"), empty when it has none.
QString mnemonicOf(const QString &text)
{
    // The bound i + 1 < size skips a trailing '&', which has no letter after it. For example,
    // "A&&B" consumes "&&" as a literal ampersand and returns empty, while "&Файл" returns "ф".
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toLower();
            ++i; // "&&" is a plain ampersand
        }
    }
    return {};
}

// Walks the menu tree breadth first by appending each submenu to `menus` while iterating over it.
TEST_F(MainWindowFixture, EveryMenuItemIsReachableByKeyboardAndNoShortcutIsTakenTwice)
{
    // The menu bar and every menu under it, submenus included: each item has a text with a
    // mnemonic, and no two items of one menu share a letter (Alt+letter would choose the first).
    std::vector<std::pair<QString, QList<QAction *>>> menus{{QStringLiteral("menu bar"), window->menuBar()->actions()}};
    // The loop uses an index rather than an iterator because push_back below may reallocate the
    // vector, and it reads size() again on each pass so that appended submenus are visited too.
    for (size_t m = 0; m < menus.size(); ++m) {
        QSet<QString> letters;
        int items = 0;
        for (QAction *item : menus[m].second) {
            if (item->isSeparator())
                continue;
            ++items;
            // `where` is the path to the item and also becomes the name of any submenu under it,
            // for example "menu bar → &Файл → &Недавние". The exemption below matches that exact
            // form.
            const QString where = menus[m].first + QStringLiteral(" → ") + item->text();
            const QString letter = mnemonicOf(item->text());
            EXPECT_FALSE(letter.isEmpty()) << where.toStdString() << " has no mnemonic";
            // The letters set is per menu, so the same letter may appear in different menus.
            EXPECT_FALSE(letters.contains(letter))
                << where.toStdString() << " repeats the letter " << letter.toStdString();
            letters.insert(letter);
            if (QMenu *sub = item->menu())
                menus.push_back({where, sub->actions()});
        }
        // The recent-files submenu is the only menu allowed to have no items.
        if (menus[m].first != QStringLiteral("menu bar → &Файл → &Недавние")) // empty on a first start
            EXPECT_GT(items, 0) << menus[m].first.toStdString() << " is empty";
    }
    // At least the bar itself plus the three top-level menus named in the message.
    EXPECT_GE(menus.size(), 4u) << "Файл, Правка, Помощь and their submenus";

    // One key sequence, one action in the whole window.
    QMap<QKeySequence, QString> owners;
    // findChildren searches recursively, so actions that are not in any menu are checked as well.
    // Every shortcut of each action is checked, including alternates, not only the primary one.
    for (QAction *action : window->findChildren<QAction *>()) {
        for (const QKeySequence &key : action->shortcuts()) {
            const QString name = action->objectName() + QStringLiteral(" «") + action->text() + QStringLiteral("»");
            EXPECT_FALSE(owners.contains(key)) << key.toString().toStdString() << ": " << name.toStdString() << " and "
                                               << owners.value(key).toStdString();
            owners.insert(key, name);
        }
    }
}

// Checks that the working folder is a per-window folder under the system temp path, that it is not
// the temp path itself, and that group and others have no read or write access.
TEST_F(MainWindowFixture, WorkingFolderIsPrivateAndGoesAwayWithTheWindow)
{
    const QString folder = window->workingDirectory().path();
    ASSERT_TRUE(window->workingDirectory().isValid());
    EXPECT_TRUE(folder.startsWith(QDir::tempPath()));
    // Canonical paths are compared because the temp path may be reached through a symlink.
    EXPECT_NE(QDir(folder).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    const QFileDevice::Permissions p = QFileInfo(folder).permissions();
    EXPECT_FALSE(p &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));

    // Files the other parts leave there: the text transfer file and two undo pictures.
    for (const QString &name :
         {QStringLiteral("velunortemp"), QStringLiteral("velunorundo1.bmp"), QStringLiteral("velunorundo2.bmp")}) {
        // Each file is created empty; only its existence matters.
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The test expects closing to delete the undo pictures up to this count, together with the
    // transfer file.
    window->setUndoCount(2);
    window->close();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("velunortemp")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("velunorundo1.bmp")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("velunorundo2.bmp")));
    // The folder itself disappears only when the window object is destroyed, not when it is
    // closed.
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A polyline with no nodes has no outline. Hiding the view must work silently, but showing it must
// be refused with a message.
TEST_F(MainWindowFixture, SealViewNeedsAnOutlineToBeShownButNotToBeHidden)
{
    QToolButton *toggle = button("SpeedButton35");
    ASSERT_TRUE(toggle->isChecked());
    SealDocument &doc = window->document();
    doc.shapeKind = ShapeKind::Polyline;
    doc.outlineNodeCount = 0;
    toggle->click();
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_FALSE(window->previewWindow()->isVisible());

    toggle->click();
    // The refusal is reported once, the view stays hidden and the toggle goes back to unchecked,
    // so the button never claims a view that is not shown.
    EXPECT_EQ(catcher.messages, std::vector<QString>{QStringLiteral("Установите форму!")});
    EXPECT_FALSE(window->previewWindow()->isVisible());
    EXPECT_FALSE(window->previewShown());
    EXPECT_FALSE(toggle->isChecked()) << "the button says the view is not shown";
}

TEST_F(MainWindowFixture, SealViewIsDockedAndTheToggleHidesShowsOrRaisesIt)
{
    PreviewWindow *view = window->previewWindow();
    QToolButton *toggle = button("SpeedButton35");
    EXPECT_EQ(view->objectName(), QStringLiteral("TForm2"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Просмотр"));
    EXPECT_EQ(view->paintbox1()->objectName(), QStringLiteral("paintbox1"));
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isFloating());
    EXPECT_TRUE(toggle->isChecked());

    // The spy counts `redrawn` emissions from here on.
    QSignalSpy drawn(view, &PreviewWindow::redrawn);
    toggle->click();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(window->previewShown());
    toggle->click();
    EXPECT_TRUE(view->isVisible());
    // At least one redraw must happen during the click itself, with no event loop wait in between.
    EXPECT_GE(drawn.count(), 1) << "drawn at once, without waiting for the timers";

    // Closing the dock through its own close box must release the toggle.
    view->close();
    EXPECT_FALSE(toggle->isChecked()) << "the close box releases the toggle";
    toggle->click();
    ASSERT_TRUE(view->isVisible());

    // Floating, it is a window of its own on the screen; the toggle brings it forward.
    view->setFloating(true);
    // Floating re-parents the dock into a top-level window asynchronously, so the test waits for
    // that before checking geometry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isWindow() && view->isVisible(); }));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(view->frameGeometry()));
    // A click on a floating, visible view raises it instead of toggling it off, so the button
    // stays checked.
    toggle->click();
    EXPECT_TRUE(view->isVisible()) << "a floating view is raised, not hidden";
    EXPECT_TRUE(toggle->isChecked());
    view->setFloating(false);
    EXPECT_EQ(window->dockWidgetArea(view), Qt::RightDockWidgetArea);
    EXPECT_TRUE(view->isVisible());
}

// Closes and rebuilds the window to check that its size and the floating state of the view are
// stored and read back.
TEST_F(MainWindowFixture, SizeAndTheViewsPlaceComeBackAfterARestart)
{
    // The other tests start from the first layout, also when this one fails half-way.
    const auto forgetLayout = qScopeGuard([] { QSettings().remove(QStringLiteral("window")); });
    window->showNormal();
    // Smaller than the screen, larger than the least the editors and the docked view need.
    const QSize size = window->minimumSizeHint().expandedTo(QSize(640, 480)) + QSize(20, 20);
    window->resize(size);
    window->previewWindow()->setFloating(true);
    // resize may take effect only after window-system events, so the test waits until the new size
    // is reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
    // The window is closed and then destroyed before a new one is built, so the second window
    // starts from what the first one stored.
    window->close();
    window.reset();

    window = std::make_unique<MainWindow>(MainWindowOptions{30, 15});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), size);
    EXPECT_TRUE(window->previewWindow()->isFloating()) << "the view floats as it was left";
    // Docking the view again leaves the window in the usual layout for whatever runs next.
    window->previewWindow()->setFloating(false);
}

TEST_F(MainWindowFixture, EveryPageFitsBesideTheSealViewOnASmallScreen)
{
    // A 1024 x 768 screen with the seal view at its least width: no page scrolls sideways.
    const auto forgetLayout = qScopeGuard([] { QSettings().remove(QStringLiteral("window")); });
    window->showNormal();
    window->resize(1024, 740);
    // Shrinks the seal view to its minimum width, which leaves the pages the most room they can
    // get on a 1024-wide screen.
    window->resizeDocks({window->previewWindow()}, {PreviewWindow::MinimumViewSide}, Qt::Horizontal);
    QCoreApplication::processEvents();
    // Allows up to 20 px above the minimum, since the dock frame and the style may add a little.
    ASSERT_LE(window->previewWindow()->width(), PreviewWindow::MinimumViewSide + 20);
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("TabbedNotebook1"));
    auto *scroll = window->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
    ASSERT_TRUE(pages && scroll);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // A horizontal scroll bar maximum of 0 means the page fits its viewport. On failure the
        // message gives the page's needed width and the width available.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
            << pages->tabText(i).toStdString() << " needs " << pages->currentWidget()->minimumSizeHint().width()
            << " px, the room is " << scroll->viewport()->width();
    }
    // The page arranged for the small screen goes back to its usual look on a large one.
    pages->setCurrentIndex(2);
    window->resize(1900, 1000);
    window->resizeDocks({window->previewWindow()}, {700}, Qt::Horizontal);
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    auto *text = window->findChild<QWidget *>(QStringLiteral("CentreTextPanel"));
    auto *pictures = window->findChild<QWidget *>(QStringLiteral("CentrePicturePanel"));
    ASSERT_TRUE(text && pictures);
    // Equal top edges mean the picture panel sits beside the text panel again, not under it.
    EXPECT_EQ(text->mapTo(window.get(), QPoint()).y(), pictures->mapTo(window.get(), QPoint()).y())
        << "the pictures stand beside the text again";
}

// Checks that redraws are deferred and merged. A change to a hidden view draws nothing, and
// several changes made together produce exactly one redraw of a shown view.
TEST_F(MainWindowFixture, ChangeRedrawsTheShownViewAtOnceWhenDrawingIsQuick)
{
    PreviewWindow *view = window->previewWindow();
    QSignalSpy drawn(view, &PreviewWindow::redrawn);
    // The view is shown from the start, so this first click hides it.
    button("SpeedButton35")->click();
    window->showr();
    QTest::qWait(120);
    EXPECT_EQ(drawn.count(), 0) << "a hidden view is not drawn";

    button("SpeedButton35")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.count() >= 1; }));
    // Waits past any redraws caused by showing the view, then clears the spy so only the two
    // changes below are counted.
    QTest::qWait(300); // showing may draw twice (shown, then laid out)
    drawn.clear();
    window->showr();
    window->showr();
    // No redraw may happen synchronously inside showr.
    EXPECT_EQ(drawn.count(), 0) << "not inside the change itself";
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.count() == 1; }, 2000));
    // The extra wait after the first redraw catches a second one that would arrive late.
    QTest::qWait(100);
    EXPECT_EQ(drawn.count(), 1) << "one redraw for changes that came together";
}

// The file chooser is replaced by a lambda that counts its calls and returns `answer`. The
// previous chooser is put back near the end of the test.
TEST_F(MainWindowFixture, CtrlSSavesANamedDesignInPlaceAndSaveAsAsks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("рассвет.v80"));
    int dialogs = 0;
    QString answer = path;
    const FileChooser previous = setFileChooser([&](FileDialogKind, const QString &) {
        ++dialogs;
        return answer;
    });
    QAction *save = window->findChild<QAction *>(QStringLiteral("N1"));
    save->trigger();
    // The design has no file name yet, so Save must ask for one.
    EXPECT_EQ(dialogs, 1) << "a new design has no file yet";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(window->fileName(), path);
    EXPECT_TRUE(window->statusText().contains(QStringLiteral("рассвет.v80")));
    EXPECT_TRUE(window->findChild<QToolButton *>(QStringLiteral("showInFolderButton"))->isVisible());

    window->document().sealSizeMm = 42;
    window->showr();
    // The file is removed so that the next save has to write it again, proving that it really
    // saved.
    QFile::remove(path);
    save->trigger();
    EXPECT_EQ(dialogs, 1) << "Ctrl+S on a named design asks nothing";
    SealDocument saved;
    QString error;
    // Loading the file back checks that the new size was written, not only that a file exists.
    ASSERT_TRUE(loadParameterFile(path, saved, &error)) << error.toStdString();
    EXPECT_EQ(saved.sealSizeMm, 42);

    // Changing `answer` before Save As gives a second file, so the counter and the window's file
    // name show that Save As always asks.
    answer = dir.filePath(QStringLiteral("копия.v80"));
    window->findChild<QAction *>(QStringLiteral("SaveAsItem"))->trigger();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(QFile::exists(answer));
    EXPECT_EQ(window->fileName(), answer);
    setFileChooser(previous);
    EXPECT_EQ(saveQuestionText(QStringLiteral("рассвет.v80")), QStringLiteral("Сохранить изменения в «рассвет.v80»?"));
}

// Picking one ink preset must set both ink and frame colour and record a single undo step that
// restores both.
TEST_F(MainWindowFixture, InkColourRecoloursTheDesignInOneStep)
{
    SealDocument &doc = window->document();
    doc.frameColor = 0x123456;
    // showr and the short wait let the frame colour change settle before the undo count is taken
    // as the baseline.
    window->showr();
    QTest::qWait(20);
    const int steps = window->editHistory().history().undoCount();
    auto *ink = window->findChild<QToolButton *>(QStringLiteral("inkColourButton"));
    ASSERT_TRUE(ink && ink->menu());
    QStringList names;
    for (QAction *a : ink->menu()->actions())
        if (!a->isSeparator())
            names << a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("синий"), QStringLiteral("фиолетовый"), QStringLiteral("красный"),
                                  QStringLiteral("чёрный"), QStringLiteral("Другой…")}));
    // Index 2 of the menu is the third preset; the menu entries follow the order of inkPresets().
    ink->menu()->actions().at(2)->trigger(); // красный
    QTest::qWait(20);
    EXPECT_EQ(doc.inkColor, inkPresets().at(2).colour);
    EXPECT_EQ(doc.frameColor, inkPresets().at(2).colour);
    EXPECT_EQ(window->editHistory().history().undoCount(), steps + 1);
    window->undo();
    // The value 0 is the ink colour of the start-up design, and 0x123456 is the frame colour set
    // above.
    EXPECT_EQ(window->document().inkColor, 0u);
    EXPECT_EQ(window->document().frameColor, 0x123456u);
}

TEST_F(MainWindowFixture, AboutWindowTellsVersionLicenceLibrariesAndPlaces)
{
    window->findChild<QAction *>(QStringLiteral("N10"))->trigger();
    AboutWindow *about = window->aboutWindow();
    ASSERT_TRUE(about->isVisible());
    EXPECT_EQ(about->objectName(), QStringLiteral("TForm3"));
    // `line` returns the text of a label found by object name in the about window.
    auto line = [about](const char *name) { return about->findChild<QLabel *>(QLatin1String(name))->text(); };
    EXPECT_TRUE(line("Label3").contains(QStringLiteral("0.85")));
    EXPECT_TRUE(line("LicenceLabel").contains(QStringLiteral("GPL")));
    EXPECT_TRUE(line("LibrariesLabel").contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    // Nothing a user could try to write to or visit that does not exist.
    for (QLabel *label : about->findChildren<QLabel *>())
        for (const char *invented : {"example.", "@", "http"})
            EXPECT_FALSE(label->text().contains(QLatin1String(invented))) << label->text().toStdString();
    EXPECT_TRUE(line("Label4").contains(QDir::toNativeSeparators(MainWindow::documentationPath())));
    EXPECT_TRUE(line("Label5").contains(QDir::toNativeSeparators(designFolder())));
    const QPoint aboutCentre = about->frameGeometry().center();
    const QPoint mainCentre = window->frameGeometry().center();
    // The about window must be centred on the main window within 3 px Manhattan distance; an
    // offset of (2, 1) passes and (3, 1) fails.
    EXPECT_LE((aboutCentre - mainCentre).manhattanLength(), 3);

    // The guide line opens the guide as "Документация" does; the folder line opens the folder.
    QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("Label4")), Qt::LeftButton);
    QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("Label5")), Qt::LeftButton);
    // `catcher` records requested URLs in order, so index 0 is the guide and index 1 is the
    // folder.
    ASSERT_EQ(catcher.opened.size(), 2u);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), MainWindow::documentationPath());
    EXPECT_EQ(catcher.opened[1].toLocalFile(), designFolder());

    QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible()) << "a title line hides the window";

    // Back in the main window: the main window turning active again alone (as it does when the
    // menu closes without a window manager) keeps it; a click or a key there hides it.
    about->showCentred();
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(window.get(), &activation);
    EXPECT_TRUE(about->isVisible());
    QTest::mouseClick(window->notebook(), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible()) << "a click in the main window hides it";
    about->showCentred();
    QTest::keyClick(window->notebook(), Qt::Key_Right);
    EXPECT_FALSE(about->isVisible()) << "a key in the main window hides it";
}

// designFolder follows the newest RecentFiles entry whose folder still exists. The test expects it
// to fall back to an existing documents or home folder when none does.
TEST_F(MainWindowFixture, DesignFolderFollowsTheNewestDesign)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("seal.v80"));
    RecentFiles().add(path);
    EXPECT_EQ(designFolder(), dir.path());
    // A folder that is gone is skipped for the documents (or home) folder.
    RecentFiles().add(QStringLiteral("/nonexistent-velunor-folder/seal.v80"));
    EXPECT_EQ(designFolder(), dir.path());
    dir.remove();
    EXPECT_NE(designFolder(), dir.path());
    EXPECT_TRUE(QDir(designFolder()).exists());
}

// With a documentation.htm in the current folder, the F1 action must open that file. Otherwise
// documentationPath must point next to the program.
TEST_F(MainWindowFixture, DocumentationComesFromTheCurrentFolderFirst)
{
    const QString saved = QDir::currentPath();
    QTemporaryDir here;
    ASSERT_TRUE(QDir::setCurrent(here.path()));
    const QString local = QDir(here.path()).filePath(QStringLiteral("documentation.htm"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window->findChild<QAction *>(QStringLiteral("N9"))->trigger();
    QFile::remove(local);
    // This is read after the local file is removed but before the current folder is restored, so
    // the fallback is what this call returns.
    const QString fallback = MainWindow::documentationPath();
    QDir::setCurrent(saved);
    ASSERT_EQ(catcher.opened.size(), 1u);
    // Canonical paths are compared because temp paths may go through symlinks.
    EXPECT_EQ(QFileInfo(catcher.opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(local).canonicalFilePath());
    // The build folder has the installed copy next to the program.
    EXPECT_EQ(QFileInfo(fallback).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

} // namespace

namespace {

using velunor::test::MessageCatcher;

// At start-up the window writes a non-empty snapshot file named velunornew into its working
// folder, and closing the window removes it.
TEST_F(MainWindowFixture, NewSealSnapshotIsAFileInTheWorkingFolder)
{
    const QString snapshot = window->workingDirectory().filePath(QStringLiteral("velunornew"));
    EXPECT_TRUE(QFileInfo(snapshot).size() > 0);
    window->close();
    EXPECT_FALSE(QFile::exists(snapshot));
}

TEST_F(MainWindowFixture, NewSealRestoresTheStartUpStateInDocumentAndPanels)
{
    // The C locale makes "1.2" and "0.4" read and display with a dot, whatever the machine locale
    // is.
    QLocale::setDefault(QLocale::c());
    window->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("1.2"));
    window->findChild<UpDown *>(QStringLiteral("UpDown21"))->step(-1);
    window->findChild<QLineEdit *>(QStringLiteral("LabeledEdit2"))->setText(QStringLiteral("3"));
    window->findChild<QToolButton *>(QStringLiteral("SpeedButton5"))->click();
    // The edits above are only there to move the state away from start-up before "new seal" is
    // pressed.
    ASSERT_EQ(window->document().currentRingLine, 2);

    button("SpeedButton41")->click();
    const SealDocument &doc = window->document();
    const SealDocument fresh;
    // The ternary avoids indexing an empty vector when it builds the failure message.
    EXPECT_TRUE(catcher.errors.empty()) << (catcher.errors.empty() ? "" : catcher.errors[0].toStdString());
    EXPECT_EQ(doc.frameLine1Mm, fresh.frameLine1Mm);
    EXPECT_EQ(doc.currentRingLine, 1);
    EXPECT_EQ(doc.ringLine(2).bottomIndentMm, 0.1);
    EXPECT_EQ(doc.shapeKind, ShapeKind::Circle);
    EXPECT_TRUE(doc.outlineFixed);
    EXPECT_EQ(window->findChild<QGroupBox *>(QStringLiteral("GroupBox3"))->title(), QStringLiteral("Строка 1"));
    // The panels must be refilled from the document, not left showing the edited values.
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("0.4"));
    EXPECT_TRUE(window->findChild<QToolButton *>(QStringLiteral("SpeedButton7"))->isChecked());
    EXPECT_TRUE(window->findChild<QLineEdit *>(QStringLiteral("Edit6"))->isEnabled());
}

TEST_F(MainWindowFixture, ParametersAreSavedAndOpenedThroughTheDialogs)
{
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    QString answer = dir.filePath(QStringLiteral("seal"));
    // The lambda checks that every dialog is offered the .v80 filter. It returns `answer`, which
    // each step below changes.
    const FileChooser previous = setFileChooser([&answer](FileDialogKind, const QString &filter) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.v80")));
        return answer;
    });
    window->findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("0.9"));
    window->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"))->setText(QStringLiteral("0.7"));
    button("SpeedButton36")->click();
    // The chosen name has no extension, and the test expects the save to add ".v80".
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("seal.v80"))));

    window->findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("0.1"));
    window->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"))->setText(QStringLiteral("0"));
    button("SpeedButton39")->click();
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_EQ(window->document().frameGapMm, 0.9);
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), QStringLiteral("0.9"));
    // Opening restores both the document field and the edit boxes.
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"))->text(), QStringLiteral("0.7"));

    // A file that is not a design is reported and leaves the design alone.
    answer = dir.filePath(QStringLiteral("junk.v80"));
    {
        QFile f(answer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Content that is not a parameter file; opening it must report exactly one error.
        f.write("not a seal");
    }
    button("SpeedButton39")->click();
    EXPECT_EQ(catcher.errors.size(), 1u);
    EXPECT_EQ(window->document().frameGapMm, 0.9);

    // An empty answer stands for a cancelled dialog, which must change nothing and report nothing.
    answer.clear(); // cancelled
    button("SpeedButton39")->click();
    EXPECT_EQ(catcher.errors.size(), 1u);
    setFileChooser(previous);
}

TEST_F(MainWindowFixture, StoredLineAndSlotOutsideTheirRangeOpenSafely)
{
    // A file saying ring line 0 and centre-picture slot 9 (the program writes 1..50 and 1..5):
    // opening it and then the picture dialog of the slot once aborted the program.
    QTemporaryDir dir;
    QString answer = dir.filePath(QStringLiteral("odd.v80"));
    QByteArray file = writeParameters(SealDocument());
    // The patched bytes are found from where the tail of a default-written file starts, so the
    // edits below hit the stored fields named in their comments.
    const qsizetype fields = file.size() - ParameterTailBytes + 3895;
    file[fields + 4] = 0;      // currentRingLine
    file[fields + 15 * 4] = 9; // currentPictureSlot
    {
        QFile f(answer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    }
    const FileChooser previous = setFileChooser([&answer](FileDialogKind, const QString &) { return answer; });
    button("SpeedButton39")->click();
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_EQ(window->findChild<QGroupBox *>(QStringLiteral("GroupBox3"))->title(), QStringLiteral("Строка 1"));
    answer = dir.filePath(QStringLiteral("missing.bmp"));
    // Opens the picture dialog for the stored slot. The missing file is reported, and the slot is
    // expected to be held at 5.
    window->findChild<QToolButton *>(QStringLiteral("SpeedButton16"))->click();
    EXPECT_EQ(catcher.errors.size(), 1u) << "the missing picture is reported";
    EXPECT_EQ(window->document().currentPictureSlot, 5);
    setFileChooser(previous);
}

// Circles have no sides to show. Choosing the outline kind of SpeedButton8 shows the four side
// options, and SpeedButton6, which starts sizing a rectangle, hides two of them again.
TEST_F(MainWindowFixture, OutlineKindDecidesWhichSideOptionsExist)
{
    window->findChild<QCheckBox *>(QStringLiteral("CheckBox6"))->click();
    auto hidden = [this](const char *name) { return window->findChild<QWidget *>(QLatin1String(name))->isHidden(); };
    EXPECT_TRUE(hidden("CheckBox8")) << "the start-up circle has no sides";
    EXPECT_TRUE(hidden("CheckBox2"));
    window->findChild<QToolButton *>(QStringLiteral("SpeedButton8"))->click();
    EXPECT_FALSE(hidden("CheckBox8"));
    EXPECT_FALSE(hidden("CheckBox9"));
    EXPECT_FALSE(hidden("CheckBox2"));
    EXPECT_FALSE(hidden("CheckBox7"));

    // While the rectangle is being sized there is nothing to show.
    button("SpeedButton35")->click(); // hides the view shown from the start
    button("SpeedButton35")->click();
    EXPECT_EQ(catcher.messages, std::vector<QString>{QStringLiteral("Установите форму!")});
    EXPECT_FALSE(window->previewWindow()->isVisible());

    window->findChild<QToolButton *>(QStringLiteral("SpeedButton6"))->click();
    EXPECT_TRUE(hidden("CheckBox8"));
    EXPECT_TRUE(hidden("CheckBox7"));
}

} // namespace

namespace {

// The start-up emblem either loads into every picture slot or leaves all of them untouched.
TEST(StartupEmblem, ReplacesAllFiveSlotsOrNothing)
{
    QTemporaryDir dir;
    SealDocument doc;
    const QImage before = doc.pictureBitmaps[0];
    // An empty folder has no emblem, so nothing is loaded.
    EXPECT_FALSE(loadStartupEmblem(doc, dir.path()));
    EXPECT_EQ(doc.pictureBitmaps[0], before);

    QFile junk(dir.filePath(QStringLiteral("rusgerb.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM not really");
    junk.close();
    // A file with the right name but unreadable content counts as no emblem. The last slot is
    // compared with the first slot's earlier image.
    EXPECT_FALSE(loadStartupEmblem(doc, dir.path())) << "an unreadable emblem is skipped";
    EXPECT_EQ(doc.pictureBitmaps[4], before);

    QImage emblem(6, 6, QImage::Format_RGB32);
    emblem.fill(Qt::white);
    // Each slot must become a 1-bit image of the same size. Pixels darker than the threshold
    // become black and lighter ones become white.
    emblem.setPixel(2, 3, qRgb(100, 100, 100)); // darker than the threshold 128
    emblem.setPixel(4, 4, qRgb(200, 140, 130)); // lighter: background
    ASSERT_TRUE(emblem.save(dir.filePath(QStringLiteral("rusgerb.bmp")), "BMP"));
    EXPECT_TRUE(loadStartupEmblem(doc, dir.path()));
    for (const QImage &slot : doc.pictureBitmaps) {
        EXPECT_EQ(slot.size(), QSize(6, 6));
        EXPECT_EQ(slot.depth(), 1);
        EXPECT_EQ(slot.pixelColor(2, 3), QColor(Qt::black));
        EXPECT_EQ(slot.pixelColor(4, 4), QColor(Qt::white));
    }
}

} // namespace

namespace {

// With `desktopOpens` false, the catcher still records each request but the desktop open fails.
// The guide then falls back to the program's own window, while the folder line reports an error.
TEST_F(MainWindowFixture, FailuresToOpenAreSaidOutLoud)
{
    catcher.desktopOpens = false;
    // The guide: our own window shows the bundled file when the desktop cannot.
    window->findChild<QAction *>(QStringLiteral("N9"))->trigger();
    // The attempt to open the guide on the desktop is still recorded before the fallback.
    ASSERT_EQ(catcher.opened.size(), 1u);
    GuideWindow *guide = window->guideWindow();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->browser()->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(QFileInfo(guide->browser()->source().toLocalFile()).canonicalFilePath(),
              QFileInfo(MainWindow::documentationPath()).canonicalFilePath());
    EXPECT_TRUE(catcher.errors.empty());

    // The folder line of the about window, when the desktop cannot show folders.
    window->findChild<QAction *>(QStringLiteral("N10"))->trigger();
    QTest::mouseClick(window->aboutWindow()->findChild<QLabel *>(QStringLiteral("Label5")), Qt::LeftButton);
    ASSERT_EQ(catcher.errors.size(), 1u);
    // Only the start of the message is checked; the rest of it names what failed to open.
    EXPECT_TRUE(catcher.errors[0].startsWith(QStringLiteral("Не удалось открыть")));
}

} // namespace
