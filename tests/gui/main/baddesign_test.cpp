// Designs and files the window cannot use: a check it cannot run, a special file chosen to open.
// Each is said in Russian and the design being edited stays exactly as it was.
#include "document/documentdump.h"
#include "document/parameterfile.h"
#include "gui/main/checkwindow.h"
#include "gui/main/mainwindow.h"
#include "jobwait.h"
#include "messagecatcher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velunor;

namespace {

struct BadDesignTest : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15, true, test::LongInlineWaitMs});
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QByteArray dump() const { return documentToJson(window->document()); }
};

} // namespace

TEST_F(BadDesignTest, CheckOfAnAbsurdSealSizeSaysWhyAndKeepsTheDesign)
{
    window->document().topText.setPlainText(QStringLiteral("НЕ СОХРАНЁННЫЙ ТЕКСТ"));
    for (const int32_t size : {1'000'000'000, INT_MAX, 0}) {
        SCOPED_TRACE(size);
        window->document().sealSizeMm = size; // as a damaged design file holds it
        const QByteArray before = dump();
        auto *open = window->findChild<QAction *>(QStringLiteral("CheckDesign"));
        ASSERT_TRUE(open);
        open->trigger();
        ASSERT_TRUE(window->checkWindow());
        auto *check = window->checkWindow()->findChild<QPushButton *>(QStringLiteral("CheckButton"));
        ASSERT_TRUE(check);
        QTest::mouseClick(check, Qt::LeftButton);
        auto *summary = window->checkWindow()->findChild<QLabel *>(QStringLiteral("CheckSummary"));
        EXPECT_EQ(
            summary->text(),
            QStringLiteral("Проверка не выполнена: размер печати: %1 мм вне допустимых пределов: от 1 до 1000 мм.")
                .arg(size));
        EXPECT_EQ(window->checkWindow()->findingList()->count(), 0);
        EXPECT_FALSE(window->checkWindow()->result().drawn);
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(BadDesignTest, OpeningAFolderOrASpecialFileIsRefusedAtOnce)
{
    window->document().topText.setPlainText(QStringLiteral("НЕ СОХРАНЁННЫЙ ТЕКСТ"));
    const QByteArray before = dump();
    struct Case {
        QString path;
        const char *reason;
    };
    std::vector<Case> cases;
    const QString folder = dir.filePath(QStringLiteral("folder.v80"));
    ASSERT_TRUE(QDir().mkdir(folder));
    cases.push_back({folder, "это папка"});
#ifdef Q_OS_UNIX
    // Opened for reading, a named pipe would wait for a writer for ever.
    const QString pipe = dir.filePath(QStringLiteral("pipe.v80"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    cases.push_back({pipe, "это не обычный файл"});
    cases.push_back({QStringLiteral("/dev/null"), "это не обычный файл"});
#endif
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        catcher.errors.clear();
        EXPECT_FALSE(window->openFile(c.path));
        ASSERT_EQ(catcher.errors.size(), 1u);
        EXPECT_EQ(catcher.errors.front(), QStringLiteral("Не удалось открыть файл «%1»: %2.")
                                              .arg(QFileInfo(c.path).fileName(), QString::fromUtf8(c.reason)));
        EXPECT_EQ(dump(), before);
    }
}
