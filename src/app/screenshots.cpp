#include "app/screenshots.h"

#include "app/aboutwindow.h"
#include "app/mainwindow.h"
#include "app/previewwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTabWidget>
#include <QTextStream>
#include <QThread>
#include <QToolButton>

namespace velunor {

namespace {
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

bool save(const QPixmap &pixmap, const QDir &dir, const QString &name)
{
    return pixmap.save(dir.filePath(name));
}
} // namespace

int saveScreenshots(MainWindow &window, const QString &folder, qint64 startupMs)
{
    QTextStream err(stderr);
    err << "start-up to shown main window: " << startupMs << " ms\n";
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
    auto click = [&window](const char *name) {
        if (auto *b = window.findChild<QAbstractButton *>(QLatin1String(name)))
            b->click();
    };
    pages->setCurrentIndex(1);
    click("CheckBox6");
    click("CheckBox4");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("page2-all.png")) && ok;
    pages->setCurrentIndex(3);
    click("SpeedButton4");
    click("CheckBox1");
    settle();
    ok = save(window.grab(), dir, QStringLiteral("page4-all.png")) && ok;
    click("SpeedButton41");
    settle();

    if (auto *toggle = window.findChild<QToolButton *>(QStringLiteral("SpeedButton35"))) {
        toggle->click();
        settle();
        ok = save(window.previewWindow()->grab(), dir, QStringLiteral("preview.png")) && ok;
    }
    if (auto *about = window.findChild<QAction *>(QStringLiteral("N10"))) {
        about->trigger();
        settle();
        ok = save(window.aboutWindow()->grab(), dir, QStringLiteral("about.png")) && ok;
    }
    window.close();
    return ok ? 0 : 1;
}

} // namespace velunor
