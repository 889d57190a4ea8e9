// "Файл › Недавние" and the design file given on the command line: what opens, what is said
// when a file is gone or damaged, and that nothing is lost on the way.
#include "document/documentdump.h"
#include "document/parameterfile.h"
#include "gui/main/mainwindow.h"
#include "gui/main/recentfiles.h"
#include "messagecatcher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Fresh RecentFiles objects are made for each call yet see one shared list, so SetUp empties that
// list and each test starts from none.
struct RecentFilesTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override
    {
        for (const QString &f : RecentFiles().files())
            RecentFiles().remove(f);
    }
    // d<n>.v80 inside the temporary folder; the file need not exist to be listed.
    QString file(int n) const { return dir.filePath(QStringLiteral("d%1.v80").arg(n)); }
};

TEST_F(RecentFilesTest, NewestFirstOnceEachAndAtMostEight)
{
    // Ten adds with room for eight: d10 down to d3 remain, newest first.
    for (int n = 1; n <= 10; ++n)
        RecentFiles().add(file(n));
    QStringList expected;
    for (int n = 10; n >= 3; --n)
        expected << file(n);
    EXPECT_EQ(RecentFiles().files(), expected) << "the two oldest went";

    RecentFiles().add(file(6)); // opened again: first, and only once
    expected.removeAll(file(6));
    expected.prepend(file(6));
    EXPECT_EQ(RecentFiles().files(), expected);

    // Removing from the middle keeps the others in their order.
    RecentFiles().remove(file(9));
    expected.removeAll(file(9));
    EXPECT_EQ(RecentFiles().files(), expected) << "the others keep their order";

    // A name relative to the current folder is kept as the file it names.
    const QString previous = QDir::currentPath();
    // The relative name is added while the temporary folder is current, then the previous folder
    // is put back so later tests are unaffected.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    RecentFiles().add(QStringLiteral("d4.v80"));
    QDir::setCurrent(previous);
    EXPECT_EQ(RecentFiles().files().value(0), file(4));
    // d4 was already listed; resolved to the same path, it moves to the front and appears once.
    EXPECT_EQ(RecentFiles().files().count(file(4)), 1);
}

struct RecentMenuTest : RecentFilesTest {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    QByteArray startDump;

    void SetUp() override
    {
        RecentFilesTest::SetUp();
        // Made the default before the window is built, so "2.5" typed in modifyDesign uses the C
        // locale's decimal point.
        QLocale::setDefault(QLocale::c());
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15});
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The design as JSON just after start-up, to compare with the design after a failed open.
        startDump = dump();
    }
    QByteArray dump() const { return documentToJson(window->document()); }
    // A design on disk whose seal size is size.
    QString saveDesign(int n, int size)
    {
        SealDocument doc;
        doc.sealSizeMm = size;
        QString error;
        // The writer's error text is printed if saving fails.
        EXPECT_TRUE(saveParameterFile(doc, file(n), &error)) << error.toStdString();
        return file(n);
    }
    // The menu as the user opens it.
    QList<QAction *> menuItems()
    {
        // The menu is filled when it is about to show, so the signal is emitted by hand before its
        // actions are read.
        emit window->recentMenu()->aboutToShow();
        return window->recentMenu()->actions();
    }
    void modifyDesign()
    {
        window->notebook()->setCurrentIndex(1);
        // The field is on page 1; the page is shown first so the field can take focus and the
        // keys.
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("2.5"));
        // Tab leaves the field, which must leave the window marked modified.
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isWindowModified());
    }
};

TEST_F(RecentMenuTest, ListsTheDesignsAndOpensTheChosenOne)
{
    // With no recent files, the menu holds one disabled placeholder item.
    EXPECT_EQ(menuItems().size(), 1);
    EXPECT_FALSE(menuItems().at(0)->isEnabled()) << "(пусто)";
    const QString a = saveDesign(1, 41), b = saveDesign(2, 42);
    RecentFiles().add(a);
    RecentFiles().add(b);
    QList<QAction *> items = menuItems();
    ASSERT_EQ(items.size(), 2);
    // Newest first, numbered from &1 for the keyboard, showing just the file name.
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 d2.v80"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 d1.v80"));

    // Choosing d1.v80 opens it (seal size 41) and moves it to the top of the list.
    items[1]->trigger();
    EXPECT_EQ(window->document().sealSizeMm, 41);
    EXPECT_EQ(window->fileName(), a);
    EXPECT_EQ(RecentFiles().files(), (QStringList{a, b})) << "the opened design comes first";
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(RecentMenuTest, AMissingFileIsSaidDroppedAndReplacesNothing)
{
    // gone is added last, so it is the menu's first item, though no file exists at that path.
    const QString kept = saveDesign(1, 41);
    const QString gone = file(2);
    RecentFiles().add(kept);
    RecentFiles().add(gone);
    modifyDesign();
    const QByteArray modified = dump();

    // The missing file is reported by name and dropped from the list, and the modified design
    // stays as it was.
    menuItems().at(0)->trigger();
    ASSERT_EQ(catcher.errors.size(), 1u);
    EXPECT_TRUE(catcher.errors[0].contains(QStringLiteral("не найден"))) << catcher.errors[0].toStdString();
    EXPECT_TRUE(catcher.errors[0].contains(QStringLiteral("d2.v80")));
    EXPECT_EQ(catcher.saveQuestions, 0) << "nothing is replaced, so nothing to ask";
    EXPECT_EQ(dump(), modified);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(RecentFiles().files(), QStringList{kept});
    EXPECT_EQ(menuItems().size(), 1);

    // The file that is there still asks about the unsaved changes; Отмена keeps them.
    catcher.saveAnswer = SaveAnswer::Cancel;
    // kept is now the only item; opening it would replace the changed design, so the save question
    // is asked, and Cancel stops the open.
    menuItems().at(0)->trigger();
    EXPECT_EQ(catcher.saveQuestions, 1);
    EXPECT_EQ(dump(), modified);
}

// What `velunor FILE.v80` does once the new design is shown: the start-up design stays when
// the file cannot be used, and the user is told why in Russian.
TEST_F(RecentMenuTest, StartUpFileOpensOrIsReportedAndTheNewDesignStays)
{
    // damaged holds the first 200 bytes of a valid design file, so it cannot be read.
    const QString damaged = dir.filePath(QStringLiteral("damaged.v80"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // saveDesign(1, 43) also leaves file(1) for the successful open at the end.
        QFile good(saveDesign(1, 43));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        f.write(good.readAll().left(200)); // cut short
    }
    struct Case {
        QString path;
        const char *said;
    };
    // A missing and a damaged file each give one error with their own word and leave the start-up
    // design, with no file name, no modified mark and no recent entry.
    for (const Case &c : {Case{dir.filePath(QStringLiteral("missing.v80")), "не найден"}, Case{damaged, "повреждён"}}) {
        SCOPED_TRACE(c.said);
        catcher.errors.clear();
        EXPECT_FALSE(window->openFile(c.path));
        ASSERT_EQ(catcher.errors.size(), 1u);
        EXPECT_TRUE(catcher.errors[0].contains(QString::fromUtf8(c.said))) << catcher.errors[0].toStdString();
        EXPECT_EQ(dump(), startDump) << "the new design, as at start-up";
        EXPECT_TRUE(window->fileName().isEmpty());
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_FALSE(RecentFiles().files().contains(c.path));
    }

    catcher.errors.clear();
    // A readable file opens with no save question, as the start-up design has no changes, and its
    // name heads the title.
    EXPECT_TRUE(window->openFile(file(1)));
    EXPECT_EQ(window->document().sealSizeMm, 43);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("d1.v80"))) << window->windowTitle().toStdString();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(catcher.saveQuestions, 0);
    EXPECT_TRUE(catcher.errors.empty());
}

} // namespace
