#pragma once
// One of the three rich-text editors (top lines, bottom lines, centre lines). It edits the
// design's own rich text directly, so the text the renderer reads is always what the user sees.
// Word wrap is off: only an explicit line break starts a new line of the seal.

#include "text/richtext.h"

#include <QTextCursor>
#include <QTextEdit>

namespace velunor {

struct SealDocument;

class SealTextEdit : public QTextEdit {
    Q_OBJECT
public:
    // text is a field of doc; doc supplies the "Угловые кавычки" mark.
    SealTextEdit(const QString &name, SealDocument &doc, RichText &text, QWidget *parent = nullptr);
    ~SealTextEdit() override;

    // Shows the rich text the field holds now. Replacing the field's value (a loaded design)
    // is followed at once, but calling this after a load does no harm.
    void attach();

    // The change handler: turns straight quotes into angle quotes when that is switched on,
    // then reports the change.
    void runChangeHandler();

    // The selection an attribute change acts on. With nothing selected the character after
    // the caret is selected first, so the change applies to it (at the very end there is no
    // such character and the change only sets the format of what is typed next).
    QTextCursor attributeSelection();
    // Applies the set properties of format to attributeSelection().
    void mergeAttributes(const QTextCharFormat &format);
    // Attributes of the selection: its first character, or what is typed next at the caret.
    CharStyle selectionStyle() const;

    // "Очистить": removes the whole text in one edit.
    void clearText();

    RichText &richText() { return m_text; }

signals:
    // Content or attributes changed.
    void changed();
    // The editor received the focus.
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void attachTo(QTextDocument *document);

    SealDocument &m_doc;
    RichText &m_text;
    QTextDocument *m_placeholder;
    QMetaObject::Connection m_destroyedConnection;
    bool m_attaching = false;
    bool m_converting = false;
};

} // namespace velunor
