#pragma once
// The user guide in a window of our own, for desktops that have no program for HTML files.

#include <QWidget>

class QTextBrowser;

namespace velunor {

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget *parent = nullptr);

    // False when the file cannot be read (nothing is shown then).
    bool showGuide(const QString &path);
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace velunor
