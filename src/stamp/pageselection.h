#pragma once
// Which pages of a document get a stamp, as the user writes it: "all", "first", "last", "odd",
// "even", page numbers and ranges, joined by commas ("1,3-5,last", "2-last"). The text is checked
// once on its own (a typing error is found before any file is opened); the pages it means are
// worked out per document, whose page count only then is known.

#include <QString>
#include <optional>
#include <vector>

namespace velunor {

class PageSelection {
public:
    // The selection of the text, or nothing with *error (Russian) saying what is wrong in it.
    static std::optional<PageSelection> parse(const QString &text, QString *error = nullptr);

    // Indices (from 0, ascending, each once) of the pages meant in a document of pageCount pages;
    // nothing with *error when a number lies beyond the document or nothing is left.
    std::optional<std::vector<int>> pages(int pageCount, QString *error = nullptr) const;

    const QString &text() const { return m_text; }

    // The shortest text for the pages (indices from 0, ascending) of a document: "all", or numbers
    // and ranges ("1-3,5,8-last").
    static QString textFor(const std::vector<int> &pages, int pageCount);

private:
    // A page number: from the start (1 is the first) or, for "last", counted from the end.
    struct Bound {
        int number = 1;
        bool fromEnd = false;
        int resolve(int pageCount) const { return fromEnd ? pageCount - number + 1 : number; }
    };
    enum class Kind { Range, Odd, Even };
    struct Item {
        Kind kind = Kind::Range;
        Bound first;
        Bound last;
    };
    QString m_text;
    std::vector<Item> m_items;
};

} // namespace velunor
