#pragma once
// Shared helpers of the text and picture panel tests: no dialog ever waits for a click.

#include "messagecatcher.h"
#include "widgets/fontdialog.h"
#include "widgets/picturedialogs.h"
#include "widgets/sealtextedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <optional>

namespace velunor::test {

// Answers the open-picture and font dialogs for the lifetime of the object.
class DialogAnswers {
public:
    DialogAnswers()
    {
        m_previousFile = setFileChooser([this](FileDialogKind kind, const QString &filter) {
            ++pictureDialogs;
            lastFilter = filter;
            return kind == FileDialogKind::Open ? pictureFile : QString();
        });
        m_previousFont = setFontChooser([this](const CharStyle &initial) -> std::optional<CharStyle> {
            shownFont = initial;
            return chosenFont;
        });
    }
    ~DialogAnswers()
    {
        setFileChooser(m_previousFile);
        setFontChooser(m_previousFont);
    }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    QString pictureFile; // empty: the user cancels
    int pictureDialogs = 0;
    QString lastFilter;
    std::optional<CharStyle> chosenFont; // empty: the user cancels
    std::optional<CharStyle> shownFont;

private:
    FileChooser m_previousFile;
    FontChooser m_previousFont;
};

// Places the caret of an editor, optionally selecting up to `end`.
inline void select(SealTextEdit *editor, int start, int end = -1)
{
    QTextCursor c(editor->document());
    c.setPosition(start);
    if (end >= 0)
        c.setPosition(end, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

// Types text as key presses; unlike QTest::keyClicks it takes any character.
inline void type(QWidget *widget, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace velunor::test
