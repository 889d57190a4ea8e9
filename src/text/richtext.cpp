#include "text/richtext.h"

#include <QTextBlock>
#include <QTextCursor>

namespace velunor {

QTextCharFormat RichText::defaultCharFormat()
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(15);
    return f;
}

RichText::RichText() : m_doc(std::make_unique<QTextDocument>())
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(15);
    m_doc->setDefaultFont(font);
    QTextCursor(m_doc.get()).setBlockCharFormat(defaultCharFormat());
}

RichText::RichText(const RichText &other) : m_doc(other.m_doc->clone()) {}

RichText &RichText::operator=(const RichText &other)
{
    if (this != &other)
        m_doc.reset(other.m_doc->clone());
    return *this;
}

RichText::~RichText() = default;

QString RichText::plainText() const
{
    return m_doc->toPlainText();
}

void RichText::setPlainText(const QString &text)
{
    m_doc->clear();
    QTextCursor cursor(m_doc.get());
    cursor.setBlockCharFormat(defaultCharFormat());
    cursor.insertText(text, defaultCharFormat());
}

bool RichText::operator==(const RichText &other) const
{
    if (plainText() != other.plainText())
        return false;
    QTextBlock a = m_doc->begin();
    QTextBlock b = other.m_doc->begin();
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        QList<QTextLayout::FormatRange> fa = a.textFormats();
        QList<QTextLayout::FormatRange> fb = b.textFormats();
        if (fa.size() != fb.size())
            return false;
        for (qsizetype i = 0; i < fa.size(); ++i) {
            if (fa[i].start != fb[i].start || fa[i].length != fb[i].length || fa[i].format != fb[i].format)
                return false;
        }
    }
    return a.isValid() == b.isValid();
}

} // namespace velunor
