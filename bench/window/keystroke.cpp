// Keystroke to new pixels in the real main window: a key typed into the upper ring text editor,
// timed until the seal view has drawn the changed design. Typing runs the way a user types, ten
// characters a second, counting the redraws each keystroke caused.
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "gui/strings/ringtextpanel.h"
#include "text/sealfonts.h"
#include "widgets/sealtextedit.h"
#include "widgets/zoomview.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velunor;

namespace {

struct Window {
    std::unique_ptr<MainWindow> main = std::make_unique<MainWindow>();
    PreviewWindow *view = main->previewWindow();
    SealTextEdit *editor = main->ringTextPanel()->editor1();

    Window()
    {
        main->resize(1200, 800);
        main->show();
        (void)QTest::qWaitForWindowExposed(main.get());
        if (!view->isVisible())
            main->findChild<QToolButton *>(QStringLiteral("SpeedButton35"))->click();
        // The view as a window of its own, its picture 500 px square.
        if (auto *dock = qobject_cast<QDockWidget *>(view))
            dock->setFloating(true);
        view->resize(520, 600);
        QTest::qWait(50);
        view->resize(view->size() + QSize(500, 500) - view->paintbox1()->size());
        QTest::qWait(50);
        main->activateWindow();
        editor->setFocus();
        QTest::qWait(50);
    }
};

void KeystrokeToPixels(benchmark::State &state)
{
    Window w;
    QSignalSpy drawn(w.view, &PreviewWindow::redrawn);
    int key = 0;
    for (auto _ : state) {
        drawn.clear();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(w.editor, char('a' + key++ % 26));
        while (drawn.isEmpty() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["view_px"] = w.view->paintbox1()->side();
}
BENCHMARK(KeystrokeToPixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Ten characters a second for three seconds: the redraws per keystroke (1 = every keystroke
// shown, none queued behind the typing) and the time from the last key to its pixels.
void TypingTenPerSecond(benchmark::State &state)
{
    Window w;
    QSignalSpy drawn(w.view, &PreviewWindow::redrawn);
    for (auto _ : state) {
        drawn.clear();
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(w.editor, char('a' + i % 26));
            QTest::qWait(100);
        }
        QElapsedTimer clock;
        clock.start();
        const qsizetype before = drawn.count();
        while (drawn.count() == before && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.counters["redraws_per_key"] = double(drawn.count()) / 30;
    }
}
BENCHMARK(TypingTenPerSecond)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velunor::ensureSealFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
