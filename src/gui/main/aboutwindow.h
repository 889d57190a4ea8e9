#pragma once
// "О программе": the program's name and version, and where to write or look for news. Opens
// centred over the main window, not modal; a click on a title line or a return to the main
// window hides it.

#include <QWidget>

class QLabel;

namespace velunor {

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    static QString mailAddress() { return QStringLiteral("velunor@example.org"); }
    static QString webAddress() { return QStringLiteral("https://example.org/velunor"); }

    // version is the main window's hidden version label.
    AboutWindow(QWidget *mainWindow, const QLabel *version);

    void showCentred();

private:
    QWidget *m_mainWindow;
    const QLabel *m_version;
    QLabel *m_versionLine;
};

} // namespace velunor
