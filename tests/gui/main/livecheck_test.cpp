// "Проверять на ходу": a fault an edit makes is marked on the seal view a moment later, and the
// mark goes once the fault is put right; a check of a design that changed while it ran is never
// shown; the switch is remembered.
#include "check/checkrules.h"
#include "document/parameterfile.h"
#include "gui/main/livecheck.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "messagecatcher.h"
#include "text/richtext.h"
#include "widgets/zoomview.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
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

// A 40 mm circle with a frame line and one word, which the rubber rules pass.
SealDocument cleanDesign()
{
    SealDocument doc;
    doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = 18;
    doc.frameLine1Mm = 0.5;
    doc.frameGapMm = doc.frameLine2Mm = 0;
    doc.centreOutlineMm = 0;
    doc.pictureEnabled.fill(0);
    doc.ringLine(1).topIndentMm = 1.0;
    doc.ringMmPerPoint = 0.2;
    doc.topText.clear(dejaVu(14));
    doc.topText.append(QStringLiteral("ТЕСТ"), dejaVu(14));
    return doc;
}

// The same with a frame line too thin for any rule set.
SealDocument thinLineDesign()
{
    SealDocument doc = cleanDesign();
    doc.frameLine1Mm = 0.05;
    return doc;
}

// Lets the live check run to its end: no check waiting, running or to follow.
bool settle(LiveCheck &check)
{
    for (int i = 0; i < 20000; ++i) {
        QCoreApplication::processEvents();
        if (!check.pending())
            return true;
        QThread::msleep(5);
    }
    return false;
}

void chooseRubberAndLiveOn()
{
    storeChosenRules(*checkSettings(), QStringLiteral("rubber"));
    LiveCheck::storeOn(true);
}

struct LiveCheckWindowTest : ::testing::Test {
    test::MessageCatcher catcher;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        chooseRubberAndLiveOn();
        makeWindow();
    }
    void makeWindow()
    {
        window = std::make_unique<MainWindow>(MainWindowOptions{30, 15, true});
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
    void open(const SealDocument &doc)
    {
        const QString path = dir.filePath(QStringLiteral("design.v80"));
        QString error;
        ASSERT_TRUE(saveParameterFile(doc, path, &error)) << error.toStdString();
        ASSERT_TRUE(window->openFile(path));
    }
    LiveCheck &live() const { return *window->liveCheck(); }
    const QPainterPath &shownMarks() const { return window->previewWindow()->paintbox1()->marks(); }
    // Types into the top indent of ring line 1 and leaves the field.
    void typeTopIndent(const QString &text)
    {
        window->notebook()->setCurrentIndex(1);
        auto *field = child<QLineEdit>("LabeledEdit1");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

TEST_F(LiveCheckWindowTest, AnEditThatMakesAFaultIsMarkedAndPuttingItRightTakesTheMarkAway)
{
    open(cleanDesign());
    ASSERT_TRUE(window->previewWindow()->isVisible());
    ASSERT_TRUE(settle(live()));
    EXPECT_EQ(live().result().faultCount(), 0);
    EXPECT_TRUE(shownMarks().isEmpty());

    // Pushed out over the outline, the word is a fault: marked on the view where it is.
    typeTopIndent(QStringLiteral("-3"));
    ASSERT_TRUE(settle(live()));
    ASSERT_GT(live().result().faultCount(), 0);
    ASSERT_FALSE(shownMarks().isEmpty());
    // Each fault is marked where it is, on the picture the view shows.
    const double side = window->previewWindow()->paintbox1()->image().width();
    const double pxPerMm = side / window->document().sealSizeMm;
    for (const Finding &f : live().result().findings) {
        const QPointF place = QPointF(side / 2, side / 2) + f.placeMm * pxPerMm;
        EXPECT_TRUE(shownMarks().contains(place)) << describeFinding(f).toStdString();
    }
    EXPECT_FALSE(shownMarks().contains(QPointF(side / 2, side / 2))) << "nothing is wrong in the middle";

    // Put back, the mark goes.
    typeTopIndent(QStringLiteral("1"));
    ASSERT_TRUE(settle(live()));
    EXPECT_EQ(live().result().faultCount(), 0);
    EXPECT_TRUE(shownMarks().isEmpty());
}

TEST_F(LiveCheckWindowTest, TheSwitchTakesTheMarksAwayAndIsRemembered)
{
    open(thinLineDesign());
    ASSERT_TRUE(settle(live()));
    ASSERT_FALSE(shownMarks().isEmpty());

    auto *toggle = child<QAction>("LiveCheckItem");
    ASSERT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(live().isOn());
    EXPECT_TRUE(shownMarks().isEmpty());
    // Edits while it is off check nothing.
    typeTopIndent(QStringLiteral("0.8"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(live().pending());

    // A new window starts with it off.
    makeWindow();
    EXPECT_FALSE(child<QAction>("LiveCheckItem")->isChecked());
    EXPECT_FALSE(live().isOn());
    open(thinLineDesign());
    ASSERT_TRUE(settle(live()));
    EXPECT_TRUE(shownMarks().isEmpty());

    // Switched on, the design as it is gets its marks.
    child<QAction>("LiveCheckItem")->trigger();
    ASSERT_TRUE(settle(live()));
    EXPECT_FALSE(shownMarks().isEmpty());
    EXPECT_TRUE(LiveCheck::storedOn());
}

// A check whose design changed while it ran is dropped, and the design as it is now is checked.
TEST(LiveCheck, ACheckOfAnEarlierDesignIsNeverShown)
{
    chooseRubberAndLiveOn();
    SealDocument doc = thinLineDesign();
    LiveCheck check(doc);
    check.setRestMs(0);
    int faultyMarks = 0, emitted = 0;
    QObject::connect(&check, &LiveCheck::marksChanged, [&](const QPainterPath &marks) {
        ++emitted;
        faultyMarks += marks.isEmpty() ? 0 : 1;
    });
    check.designChanged();
    for (int i = 0; i < 20000 && !check.job().running(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(check.job().running());
    // Put right while the check of the thin line runs.
    doc = cleanDesign();
    check.designChanged();
    ASSERT_TRUE(settle(check));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(faultyMarks, 0);
    EXPECT_EQ(check.result().faultCount(), 0);
    EXPECT_TRUE(check.result().drawn);
}

} // namespace
