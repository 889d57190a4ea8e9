#pragma once
// Collects the messages the program would show in message boxes, so tests never block on one;
// "Сохранить изменения?" is answered with saveAnswer.

#include "widgets/dialogs.h"
#include "widgets/savequestion.h"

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
        m_previousQuestion = setSaveQuestion([this] {
            ++saveQuestions;
            return saveAnswer;
        });
    }
    ~MessageCatcher()
    {
        setMessageHandler(m_previous);
        setShellOpener(m_previousOpener);
        setSaveQuestion(m_previousQuestion);
    }
    MessageCatcher(const MessageCatcher &) = delete;
    MessageCatcher &operator=(const MessageCatcher &) = delete;

    std::vector<QString> errors;
    std::vector<QString> messages;
    std::vector<QUrl> opened;
    bool desktopOpens = true; // false: the desktop has no program for what is opened
    // "Сохранить изменения?": how often it was asked and what the user answers.
    int saveQuestions = 0;
    SaveAnswer saveAnswer = SaveAnswer::Discard;

private:
    MessageHandler m_previous;
    ShellOpener m_previousOpener;
    SaveQuestion m_previousQuestion;
};

} // namespace velunor::test
