#include "tools/screenshots/screenshots.h"

#include "gui/creation/creationpage.h"
#include "gui/main/aboutwindow.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "render/preview.h"
#include "tools/screenshots/driving.h"
#include "tools/screenshots/sampledesign.h"
#include "widgets/printdialog.h"
#include "widgets/updown.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinter>
#include <QSlider>
#include <QTabWidget>
#include <QTextStream>
#include <QThread>
#include <QToolButton>
#include <QWindow>

namespace velunor {

using drive::settle;

namespace {
bool save(const QPixmap &pixmap, const QDir &dir, const QString &name)
{
    return pixmap.save(dir.filePath(name));
}
} // namespace

int saveScreenshots(MainWindow &window, const QString &folder, const QElapsedTimer &clock)
{
    QTextStream err(stderr);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    err << "main() to exposed main window: " << clock.elapsed() << " ms\n";
    bool launchKnown = false;
    const qint64 launch = qEnvironmentVariable("VELUNOR_LAUNCH_MS").toLongLong(&launchKnown);
    if (launchKnown)
        err << "launch to exposed main window: " << QDateTime::currentMSecsSinceEpoch() - launch << " ms\n";
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folder << "\n";
        return 1;
    }
    settle();
    bool ok = true;
    QTabWidget *pages = window.notebook();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        settle();
        ok = save(window.grab(), dir, QStringLiteral("page%1.png").arg(i + 1)) && ok;
    }
    // The states that show the most controls.
    auto click = [&window](const char *name) { drive::click(window, name); };
    pages->setCurrentIndex(1);
    click("CheckBox6");
    click("CheckBox4");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("page2-all.png")) && ok;
    // A centre-picture slot that is switched off hides its controls.
    pages->setCurrentIndex(2);
    if (auto *slotArrows = window.findChild<UpDown *>(QStringLiteral("UpDown32")))
        slotArrows->step(-1);
    settle();
    ok = save(window.grab(), dir, QStringLiteral("page3-slot2.png")) && ok;
    pages->setCurrentIndex(3);
    click("SpeedButton4");
    click("CheckBox1");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("page4-all.png")) && ok;
    click("SpeedButton41");
    settle();

    if (auto *toggle = window.findChild<QToolButton *>(QStringLiteral("SpeedButton35"))) {
        if (!window.previewWindow()->isVisible())
            toggle->click();
        settle();
        ok = save(window.previewWindow()->grab(), dir, QStringLiteral("preview.png")) && ok;
    }
    if (auto *about = window.findChild<QAction *>(QStringLiteral("N10"))) {
        about->trigger();
        settle();
        ok = save(window.aboutWindow()->grab(), dir, QStringLiteral("about.png")) && ok;
        window.aboutWindow()->hide();
    }

    // A design in progress: every page, the live preview after the change debounce, and the
    // same seal drawn large enough to judge the text.
    fillSampleDesign(window);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        settle();
        ok = save(window.grab(), dir, QStringLiteral("design-page%1.png").arg(i + 1)) && ok;
    }
    for (int i = 0; i < 4; ++i)
        settle();
    ok = save(window.previewWindow()->grab(), dir, QStringLiteral("design-preview.png")) && ok;
    // The raster page after "Создать", the whole seal and then zoomed 1:1.
    pages->setCurrentIndex(pages->indexOf(window.creationPage()));
    // The pictures below show finished rasters, however long a render takes here.
    window.creationPage()->job().setInlineWaitMs(600000);
    click("SpeedButton3");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("design-created.png")) && ok;
    click("SpeedButton17");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("design-created-zoom.png")) && ok;
    // The click tools and the sheet: blue ink, "Заливка" chosen, a landscape sheet with the
    // seal placed left of centre; the seal created again in the new colour and printed to a PDF.
    click("SpeedButton17");
    if (auto *blue = window.findChild<QSlider *>(QStringLiteral("TrackBar4")))
        blue->setValue(160);
    if (auto *tool = window.findChild<QComboBox *>(QStringLiteral("ComboBox2")))
        tool->setCurrentText(QStringLiteral("Заливка"));
    const std::pair<const char *, const char *> sheet[] = {
        {"LabeledEdit18", "29.7"}, {"LabeledEdit19", "21"}, {"LabeledEdit20", "7"}, {"LabeledEdit21", "6"}};
    for (auto [name, text] : sheet)
        if (auto *field = window.findChild<QLineEdit *>(QLatin1String(name)))
            field->setText(QLocale().toString(QString::fromLatin1(text).toDouble()));
    click("SpeedButton3");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("design-tools.png")) && ok;
    const QString pdf = dir.filePath(QStringLiteral("design-print.pdf"));
    const PrintDialogRunner dialog = setPrintDialogRunner([&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    window.creationPage()->SpeedButton18Click();
    setPrintDialogRunner(dialog);
    ok = QFile::exists(pdf) && ok;

    QImage large(600, 600, QImage::Format_RGB32);
    preview(window.document(), large, false).working.writeTo(window.document());
    ok = large.save(dir.filePath(QStringLiteral("design-seal.png"))) && ok;
    window.close();
    return ok ? 0 : 1;
}

} // namespace velunor
