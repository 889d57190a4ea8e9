#pragma once
// "О программе": the program's name, version and licence, the libraries it runs on, and where the
// user guide and the design files are. Opens centred over the main window, not modal; a click on
// a title line, or a click or key in the main window, hides it. (Not the main window's
// activation: some window managers, and none at all, hand it back while the menu closes.)

#include <QWidget>
#include <functional>

class QLabel;

namespace velunor {

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // version is the main window's hidden version label; openGuide opens the user guide the way
    // "Документация" does.
    AboutWindow(QWidget *mainWindow, const QLabel *version, std::function<void()> openGuide);

    void showCentred();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *m_mainWindow;
    const QLabel *m_version;
    QLabel *m_versionLine;
    QLabel *m_guideLine;
    QLabel *m_folderLine;
};

} // namespace velunor
