#include "gui/main/aboutwindow.h"

#include "document/programinfo.h"
#include "gui/main/designfolder.h"
#include "gui/main/mainwindow.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace velunor {

namespace {
// A label that reports a click.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString &name, const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// A line that opens something when clicked, drawn as a link.
QLabel *linkLabel(const QString &name, std::function<void()> onClick, QWidget *parent)
{
    auto *label = new ClickLabel(name, QString(), std::move(onClick), parent);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(pal);
    label->setWordWrap(true);
    return label;
}
} // namespace

AboutWindow::AboutWindow(QWidget *mainWindow, const QLabel *version, std::function<void()> openGuide)
    : QWidget(mainWindow,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_mainWindow(mainWindow), m_version(version)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("О программе"));

    auto hide = [this] { this->hide(); };
    auto *title = new ClickLabel(QStringLiteral("Label1"), programName(), hide, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    auto *subtitle = new ClickLabel(QStringLiteral("Label2"), programDescription(), hide, this);
    m_versionLine = new ClickLabel(QStringLiteral("Label3"), QString(), hide, this);
    auto *licence = new QLabel(QStringLiteral("Лицензия: ") + programLicence(), this);
    licence->setObjectName(QStringLiteral("LicenceLabel"));
    auto *libraries = new QLabel(QStringLiteral("Библиотеки: ") + linkedLibrariesLine(), this);
    libraries->setObjectName(QStringLiteral("LibrariesLabel"));
    libraries->setWordWrap(true);
    for (QLabel *line : {licence, libraries})
        line->setAlignment(Qt::AlignCenter);

    m_guideLine = linkLabel(QStringLiteral("Label4"), std::move(openGuide), this);
    m_folderLine = linkLabel(
        QStringLiteral("Label5"),
        [this] {
            const QUrl folder = QUrl::fromLocalFile(designFolder());
            if (!openWithShell(folder))
                showError(this, QStringLiteral("Не удалось открыть папку %1: нет программы для просмотра папок.")
                                    .arg(QDir::toNativeSeparators(designFolder())));
        },
        this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(m_versionLine);
    layout->addWidget(licence);
    layout->addWidget(libraries);
    layout->addSpacing(10);
    layout->addWidget(m_guideLine);
    layout->addWidget(m_folderLine);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMaximumWidth(560);
}

void AboutWindow::showCentred()
{
    m_versionLine->setText(QStringLiteral("Версия ") + m_version->text());
    // Both places can change while the program runs (a design saved elsewhere).
    m_guideLine->setText(QStringLiteral("Руководство пользователя: ") +
                         QDir::toNativeSeparators(MainWindow::documentationPath()));
    m_folderLine->setText(QStringLiteral("Папка макетов: ") + QDir::toNativeSeparators(designFolder()));
    ensurePolished();
    layout()->activate();
    adjustSize();
    auto centre = [this] {
        const QRect main = m_mainWindow->frameGeometry();
        const QSize own = frameGeometry().size();
        move(main.x() + (main.width() - own.width()) / 2, main.y() + (main.height() - own.height()) / 2);
    };
    centre();
    show();
    centre(); // the frame is known only once the window is shown
    raise();
    activateWindow();
    qApp->installEventFilter(this);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == m_mainWindow)
        hide();
    return false;
}

void AboutWindow::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

} // namespace velunor
