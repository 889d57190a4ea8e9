#pragma once
// The rich text of one seal editor (ring top lines, ring bottom lines or centre lines): one
// paragraph per line, every character with its own face, size, style, colour and character set.
// A value type: copies are deep, so a document can be copied and compared.

#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>

namespace velunor {

class RichText {
public:
    RichText();
    RichText(const RichText &other);
    RichText &operator=(const RichText &other);
    RichText(RichText &&) noexcept = default;
    RichText &operator=(RichText &&) noexcept = default;
    ~RichText();

    QTextDocument &document() { return *m_doc; }
    const QTextDocument &document() const { return *m_doc; }

    // Plain text with '\n' between lines.
    QString plainText() const;
    void setPlainText(const QString &text);

    // Same text and same character formats, character by character.
    bool operator==(const RichText &other) const;

    // The insertion font of a new editor.
    static QTextCharFormat defaultCharFormat();

private:
    std::unique_ptr<QTextDocument> m_doc;
};

} // namespace velunor
