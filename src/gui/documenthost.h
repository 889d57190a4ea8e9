#pragma once
// What a page of the main window needs from the window: the one seal design, the change report
// that schedules a preview redraw, and the status bar text. Panels know only the design; their
// page routes what they report to the host with connectPanel.

#include <QObject>
#include <QString>

namespace velunor {

struct SealDocument;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual SealDocument &document() = 0;
    // Report a change that affects the picture (schedules the live preview).
    virtual void showr() = 0;
    virtual void setStatusText(const QString &text) = 0;
    // A file the user asked for has been written: the status bar names it.
    virtual void showWrittenFile(const QString &path) { setStatusText(QStringLiteral("Записан файл «%1»").arg(path)); }
};

// Sends a panel's changed() to host.showr() and, when the panel has one, its
// statusMessage(text) to the status bar.
template <class Panel> void connectPanel(Panel *panel, DocumentHost &host)
{
    QObject::connect(panel, &Panel::changed, panel, [&host] { host.showr(); });
    if constexpr (requires { &Panel::statusMessage; })
        QObject::connect(panel, &Panel::statusMessage, panel,
                         [&host](const QString &text) { host.setStatusText(text); });
}

} // namespace velunor
