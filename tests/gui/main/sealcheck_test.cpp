// A seal that can be made, as the user reaches it in the main window: the design check window,
// the gallery of ready-made designs and "Вписать" on the ring-line page.
#include "check/checkrules.h"
#include "check/designcheck.h"
#include "document/documentdump.h"
#include "document/parameterfile.h"
#include "gui/main/checkwindow.h"
#include "gui/main/edithistory.h"
#include "gui/main/mainwindow.h"
#include "gui/main/templategallery.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "templates/sealtemplates.h"
#include "text/richtext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

CharStyle dejaVu(double points)
{
    CharStyle s;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.pointSize = points;
    return s;
}

// A 40 mm circle with a frame line of 0.05 mm (too thin for every rule set) and a word of 1 mm
// letters (too small for rubber, enough for polymer).
SealDocument faultyDesign()
{
    SealDocument doc;
    doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = 18;
    doc.frameLine1Mm = 0.05;
    doc.frameGapMm = doc.frameLine2Mm = 0;
    doc.centreOutlineMm = 0;
    doc.pictureEnabled.fill(0);
    doc.ringLine(1).topIndentMm = 1.0;
    doc.ringMmPerPoint = 0.2;
    doc.topText.clear(dejaVu(8));
    doc.topText.append(QStringLiteral("ТЕСТ"), dejaVu(8));
    return doc;
}

const QString LongName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ СТРОИТЕЛЬНАЯ КОМПАНИЯ СЕВЕР");

SealDocument longNameDesign()
{
    SealDocument doc;
    doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = 18;
    doc.pictureEnabled.fill(0);
    doc.topText.clear(dejaVu(14));
    doc.topText.append(LongName, dejaVu(14));
    doc.bottomText.clear(dejaVu(14));
    doc.bottomText.append(QStringLiteral("г. ВОЛОГДА"), dejaVu(14));
    return doc;
}

// Glyphs of different texts that touch.
int touchingTexts(const SealDocument &doc)
{
    const CheckResult r = checkDesign(doc, rubberRules());
    return int(std::count_if(r.findings.begin(), r.findings.end(),
                             [](const Finding &f) { return f.kind == FindingKind::TextOverlap && f.valueMm == 0; }));
}

// Pixels of the contrasting mark colour in a picture.
int markPixels(const QImage &picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            n += c.red() > 180 && c.green() < 90 && c.blue() < 110 ? 1 : 0;
        }
    return n;
}

struct SealCheckTest : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        // The seal view writes what its redraws work out into the design, and these tests compare
        // whole designs: it stays closed.
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15, false, test::LongInlineWaitMs});
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Opens a design as the user would open its file.
    void open(const SealDocument &doc)
    {
        const QString path = dir.filePath(QStringLiteral("design.v80"));
        QString error;
        ASSERT_TRUE(saveParameterFile(doc, path, &error)) << error.toStdString();
        ASSERT_TRUE(window->openFile(path));
    }
    QStringList listed() const
    {
        QStringList out;
        QListWidget *list = window->checkWindow()->findingList();
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    int rowOf(const QString &title) const
    {
        const QStringList items = listed();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].startsWith(title))
                return i;
        return -1;
    }
    QImage view() const { return window->checkWindow()->view()->pixmap().toImage(); }
    void chooseRules(const char *key)
    {
        auto *rules = window->checkWindow()->findChild<QComboBox *>(QStringLiteral("CheckRules"));
        ASSERT_TRUE(rules);
        rules->setCurrentIndex(rules->findData(QLatin1String(key)));
    }
    // Answers the gallery, once it is open, with a design (or with Отмена for an empty name).
    void answerGallery(const QString &name)
    {
        QTimer::singleShot(0, window.get(), [this, name] {
            auto *gallery = window->findChild<TemplateGallery *>();
            ASSERT_TRUE(gallery);
            ASSERT_TRUE(gallery->isVisible());
            if (name.isEmpty()) {
                gallery->reject();
                return;
            }
            QListWidget *list = gallery->list();
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toString() == name)
                    list->setCurrentRow(i);
            gallery->accept();
        });
    }
    QByteArray dump() const { return documentToJson(window->document()); }
};

TEST_F(SealCheckTest, MenuAndToolBarOpenTheCheckOfTheDesignAsItIs)
{
    open(faultyDesign());
    child<QAction>("CheckDesign")->trigger();
    ASSERT_TRUE(window->checkWindow());
    EXPECT_TRUE(window->checkWindow()->isVisible());
    chooseRules("rubber");
    EXPECT_GE(rowOf(QStringLiteral("Тонкий штрих")), 0) << listed().join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(rowOf(QStringLiteral("Мелкие буквы")), 0);
    auto *summary = window->checkWindow()->findChild<QLabel *>(QStringLiteral("CheckSummary"));
    const QString checked = summary->text();
    EXPECT_TRUE(checked.startsWith(QStringLiteral("Замечаний: "))) << checked.toStdString();

    // Edited while the window is open, the findings are said to be outdated; undone, they hold.
    window->notebook()->setCurrentIndex(1);
    auto *field = child<QLineEdit>("LabeledEdit1");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2"));
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(summary->text(), QStringLiteral("Макет изменён после проверки: нажмите «Проверить»."));
    child<QAction>("UndoItem")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(summary->text(), checked);

    // Closed, the design made clean, and opened again from the tool bar: the old findings go.
    window->checkWindow()->close();
    SealDocument clean = faultyDesign();
    clean.frameLine1Mm = 0.5;
    clean.topText.clear(dejaVu(14));
    clean.topText.append(QStringLiteral("ТЕСТ"), dejaVu(14));
    open(clean);
    child<QToolButton>("CheckDesignButton")->click();
    EXPECT_TRUE(window->checkWindow()->isVisible());
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_EQ(window->checkWindow()->findChild<QLabel *>(QStringLiteral("CheckSummary"))->text(),
              QStringLiteral("Замечаний нет."));
}

TEST_F(SealCheckTest, ChosenFindingIsMarkedOnTheEnlargedViewAndRulesCheckAgain)
{
    open(faultyDesign());
    child<QAction>("CheckDesign")->trigger();
    chooseRules("rubber");
    const int letters = rowOf(QStringLiteral("Мелкие буквы"));
    ASSERT_GE(letters, 0) << listed().join(QLatin1Char('\n')).toStdString();
    const QImage whole = view();
    ASSERT_FALSE(whole.isNull());

    // A click on the finding: the view comes closer to the word at the top, marked.
    QListWidget *list = window->checkWindow()->findingList();
    const QRect item = list->visualItemRect(list->item(letters));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    const QImage close = view();
    EXPECT_NE(close, whole);
    EXPECT_GT(markPixels(close), markPixels(whole)) << "the chosen finding is filled in the mark colour";

    // A double-click on another finding shows that one.
    const int stroke = rowOf(QStringLiteral("Тонкий штрих"));
    ASSERT_GE(stroke, 0);
    const QRect strokeItem = list->visualItemRect(list->item(stroke));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, strokeItem.center());
    EXPECT_NE(view(), close);

    // Polymer carries 1 mm letters; the frame line is too thin for it as well.
    chooseRules("polymer");
    EXPECT_EQ(rowOf(QStringLiteral("Мелкие буквы")), -1) << listed().join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(rowOf(QStringLiteral("Тонкий штрих")), 0);
    chooseRules("rubber");
    EXPECT_GE(rowOf(QStringLiteral("Мелкие буквы")), 0);
}

TEST_F(SealCheckTest, TemplateReplacesTheDesignOnlyAfterTheSaveQuestion)
{
    auto modify = [this] {
        window->notebook()->setCurrentIndex(1);
        auto *field = child<QLineEdit>("LabeledEdit1");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("0.7"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isWindowModified());
    };
    modify();
    const QByteArray modified = dump();

    // Отмена in the gallery: no question, nothing changes.
    answerGallery(QString());
    child<QAction>("NewFromTemplate")->trigger();
    EXPECT_EQ(catcher.saveQuestions, 0);
    EXPECT_EQ(dump(), modified);

    // Отмена to "Сохранить изменения?": the modified design stays.
    catcher.saveAnswer = SaveAnswer::Cancel;
    answerGallery(QStringLiteral("oval"));
    child<QAction>("NewFromTemplate")->trigger();
    EXPECT_EQ(catcher.saveQuestions, 1);
    EXPECT_EQ(dump(), modified);
    EXPECT_TRUE(window->isWindowModified());

    // "Не сохранять": the oval replaces it, as a new design with nothing to save; undo brings
    // the modified one back.
    catcher.saveAnswer = SaveAnswer::Discard;
    answerGallery(QStringLiteral("oval"));
    child<QAction>("NewFromTemplate")->trigger();
    EXPECT_EQ(catcher.saveQuestions, 2);
    EXPECT_EQ(dump(), documentToJson(*buildTemplate(QStringLiteral("oval"))));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->fileName().isEmpty());
    child<QAction>("UndoItem")->trigger();
    EXPECT_EQ(dump(), modified);
    EXPECT_TRUE(window->isWindowModified());

    // An unmodified design is replaced without a question.
    open(SealDocument());
    EXPECT_EQ(catcher.saveQuestions, 3);
    answerGallery(QStringLiteral("triangle"));
    child<QAction>("NewFromTemplate")->trigger();
    EXPECT_EQ(catcher.saveQuestions, 3);
    EXPECT_EQ(dump(), documentToJson(*buildTemplate(QStringLiteral("triangle"))));
    EXPECT_TRUE(catcher.errors.empty());
}

TEST_F(SealCheckTest, FitNarrowsALongRingLineUntilItNoLongerOverlapsAndUndoRestoresIt)
{
    open(longNameDesign());
    ASSERT_GT(touchingTexts(window->document()), 0);
    window->notebook()->setCurrentIndex(1);
    auto *width = child<QLineEdit>("LabeledEdit4");
    EXPECT_EQ(width->text(), QStringLiteral("100"));

    QTest::mouseClick(child<QToolButton>("FitWidthButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    const int fitted = window->document().ringLine(1).charWidthPercent;
    EXPECT_LT(fitted, 100);
    EXPECT_GE(fitted, 30);
    EXPECT_EQ(width->text(), QString::number(fitted));
    EXPECT_EQ(touchingTexts(window->document()), 0);
    EXPECT_TRUE(window->isWindowModified());
    // The status bar tells the outcome under the rule set in use: fitted, or what stops it.
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("«%1»: ").arg(chosenRules(*checkSettings()).title)))
        << window->statusText().toStdString();
    EXPECT_TRUE(window->statusText().contains(QStringLiteral("Вписано")) ||
                window->statusText().contains(QStringLiteral("не вписывается")))
        << window->statusText().toStdString();

    child<QAction>("UndoItem")->trigger();
    EXPECT_EQ(window->document().ringLine(1).charWidthPercent, 100);
    EXPECT_EQ(width->text(), QStringLiteral("100"));
    EXPECT_FALSE(window->isWindowModified());
}

} // namespace
