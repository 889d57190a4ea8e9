#include "widgets/sealtextedit.h"

#include "document/sealdocument.h"
#include "text/anglequotes.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace velunor {

namespace {
constexpr int AngleQuotesBox = 14;
} // namespace

SealTextEdit::SealTextEdit(const QString &name, SealDocument &doc, RichText &text, QWidget *parent)
    : QTextEdit(parent), m_doc(doc), m_text(text), m_placeholder(new QTextDocument(this))
{
    setObjectName(name);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptRichText(true);
    setTabChangesFocus(true);
    attach();
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_attaching && !m_converting)
            runChangeHandler();
    });
}

SealTextEdit::~SealTextEdit()
{
    disconnect(m_destroyedConnection);
}

void SealTextEdit::attach()
{
    attachTo(&m_text.document());
}

void SealTextEdit::attachTo(QTextDocument *document)
{
    if (QTextEdit::document() == document)
        return;
    disconnect(m_destroyedConnection);
    m_attaching = true;
    setDocument(document);
    m_attaching = false;
    if (document == m_placeholder)
        return;
    // The design's history undoes typing; the editor keeps no history of its own.
    document->setUndoRedoEnabled(false);
    // A caret of the new text, without the typing format the old caret carried.
    setTextCursor(QTextCursor(document));
    // The field's value may be replaced (a design is loaded or reset); the editor then shows
    // the new text, or an empty stand-in while the field itself goes away.
    m_destroyedConnection = connect(document, &QObject::destroyed, this, [this](QObject *gone) {
        // This runs in the middle of replacing the design (a loaded file is being assigned),
        // so nothing listening to the editor may touch the design now; whoever replaced it
        // shows the new state afterwards.
        const QSignalBlocker quiet(this);
        QTextDocument *now = &m_text.document();
        attachTo(now == gone ? m_placeholder : now);
    });
}

void SealTextEdit::runChangeHandler()
{
    if (m_doc.controls.checkBox[AngleQuotesBox] && !m_converting) {
        m_converting = true;
        const AngleQuoteResult r = convertAngleQuotes(*document());
        m_converting = false;
        if (r.replaced > 0) {
            QTextCursor caret = textCursor();
            caret.setPosition(r.caretAfter);
            setTextCursor(caret);
        }
    }
    emit changed();
}

QTextCursor SealTextEdit::attributeSelection()
{
    QTextCursor c = textCursor();
    if (!c.hasSelection() && !c.atEnd()) {
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    return c;
}

void SealTextEdit::mergeAttributes(const QTextCharFormat &format)
{
    QTextCursor c = attributeSelection();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    else
        mergeCurrentCharFormat(format);
}

CharStyle SealTextEdit::selectionStyle() const
{
    const QTextCursor c = textCursor();
    QTextCharFormat format;
    if (c.hasSelection()) {
        QTextCursor first(document());
        first.setPosition(c.selectionStart() + 1);
        format = first.charFormat();
    } else {
        format = c.charFormat();
    }
    CharStyle base;
    const QFont font = document()->defaultFont();
    base.fontName = font.family();
    if (font.pointSizeF() > 0)
        base.pointSize = font.pointSizeF();
    return CharStyle::fromFormat(format, base);
}

void SealTextEdit::clearText()
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
}

void SealTextEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    emit entered();
}

} // namespace velunor
