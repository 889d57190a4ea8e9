#pragma once
// Collects the messages the program would show in message boxes, so tests never block on one.

#include "widgets/dialogs.h"

#include <QString>
#include <QUrl>
#include <vector>

namespace velunor::test {

class MessageCatcher {
public:
    MessageCatcher()
    {
        m_previous = setMessageHandler([this](MessageKind kind, const QString &text) {
            (kind == MessageKind::Error ? errors : messages).push_back(text);
        });
        m_previousOpener = setShellOpener([this](const QUrl &url) {
            opened.push_back(url);
            return desktopOpens;
        });
    }
    ~MessageCatcher()
    {
        setMessageHandler(m_previous);
        setShellOpener(m_previousOpener);
    }
    MessageCatcher(const MessageCatcher &) = delete;
    MessageCatcher &operator=(const MessageCatcher &) = delete;

    std::vector<QString> errors;
    std::vector<QString> messages;
    std::vector<QUrl> opened;
    bool desktopOpens = true; // false: the desktop has no program for what is opened

private:
    MessageHandler m_previous;
    ShellOpener m_previousOpener;
};

} // namespace velunor::test
