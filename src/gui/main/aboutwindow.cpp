#include "gui/main/aboutwindow.h"

#include "widgets/dialogs.h"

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

QLabel *contactLabel(const QString &name, const QString &text, const QUrl &url, QWidget *parent)
{
    auto *label = new ClickLabel(name, text, [url, parent] {
        if (!openWithShell(url))
            showError(parent, QStringLiteral("Не удалось открыть %1: нет программы для таких ссылок.")
                                  .arg(url.toDisplayString()));
    }, parent);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(pal);
    label->setToolTip(url.toString());
    return label;
}
} // namespace

AboutWindow::AboutWindow(QWidget *mainWindow, const QLabel *version)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_mainWindow(mainWindow), m_version(version)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("О программе"));

    auto hide = [this] { this->hide(); };
    auto *title = new ClickLabel(QStringLiteral("Label1"), QStringLiteral("Velunor"), hide, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    auto *subtitle = new ClickLabel(QStringLiteral("Label2"), QStringLiteral("Программа для создания печатей и штампов"), hide, this);
    m_versionLine = new ClickLabel(QStringLiteral("Label3"), QString(), hide, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(m_versionLine);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(QStringLiteral("Вопросы и пожелания:"), this), 0, Qt::AlignCenter);
    layout->addWidget(contactLabel(QStringLiteral("Label4"), mailAddress(),
                                   QUrl(QStringLiteral("mailto:") + mailAddress()), this));
    layout->addWidget(contactLabel(QStringLiteral("Label5"), webAddress(), QUrl(webAddress()), this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutWindow::showCentred()
{
    m_versionLine->setText(QStringLiteral("Версия ") + m_version->text());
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
}

} // namespace velunor
