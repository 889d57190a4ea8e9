/*
 * Checks PageSelection in the two steps callers use: parse reads the typed text alone and reports
 * mistakes through an error string. pages then applies the result to a document's page count and
 * returns indices from 0, or fails with a message. textFor goes the other way, turning chosen
 * indices and a count into text that parse and pages read back as the same indices.
 */
#include "stamp/pageselection.h"

#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct SelectionCase {
    const char *text;
    int pageCount;
    std::vector<int> pages; // from 1; empty when the selection must fail for this document
};

// Every text here parses; the cases with an empty list fail only once the page count is known.
const SelectionCase Cases[] = {
    {"", 3, {1, 2, 3}},
    {"all", 3, {1, 2, 3}},
    {"first", 5, {1}},
    {"last", 5, {5}},
    {"odd", 5, {1, 3, 5}},
    {"even", 5, {2, 4}},
    {"1,3-5,last", 8, {1, 3, 4, 5, 8}},
    {" 2 - last ", 4, {2, 3, 4}},
    {"LAST, First", 4, {1, 4}},
    {"3-3", 4, {3}},
    {"2,2,1-2", 4, {1, 2}}, // overlaps count once, order is the document's
    {"first-last", 1, {1}},
    {"5", 4, {}},      // beyond the document
    {"2-9", 4, {}},    // a range reaching past the end
    {"even", 1, {}},   // nothing left
    {"3-last", 2, {}}, // a range starting past the end
};

} // namespace

TEST(PageSelection, PagesOfEachSelectionText)
{
    for (const SelectionCase &c : Cases) {
        QString error;
        const std::optional<PageSelection> selection = PageSelection::parse(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(selection) << c.text << ": " << error.toStdString();
        const std::optional<std::vector<int>> pages = selection->pages(c.pageCount, &error);
        if (c.pages.empty()) {
            EXPECT_FALSE(pages) << c.text;
            EXPECT_FALSE(error.isEmpty()) << c.text;
            continue;
        }
        ASSERT_TRUE(pages) << c.text << ": " << error.toStdString();
        // pages() gives indices from 0 while the table counts from 1, so each is shifted first;
        // "3-5" on 8 pages returns 2, 3 and 4.
        std::vector<int> fromOne;
        for (int p : *pages)
            fromOne.push_back(p + 1);
        EXPECT_EQ(fromOne, c.pages) << c.text;
    }
}

TEST(PageSelection, TypingErrorsAreFoundBeforeAnyDocument)
{
    for (const char *text : {"0", "-1", "1,,2", "a", "1-", "-3", "5-2", "1.5", "+2", "odd-even", "1-2-3"}) {
        QString error;
        EXPECT_FALSE(PageSelection::parse(QString::fromUtf8(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(PageSelection, ErrorNamesThePageAndTheDocumentsLength)
{
    QString error;
    EXPECT_FALSE(PageSelection::parse(QStringLiteral("1,12"))->pages(10, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("12"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("10"))) << error.toStdString();
}

TEST(PageSelection, AllPagesOfAHugeDocument)
{
    // Pages 1, 3, …, 1,000,001 make 500,001 pages; the last, page 1,000,001, has index 1,000,000.
    const std::optional<std::vector<int>> pages = PageSelection::parse(QStringLiteral("odd"))->pages(1'000'001);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->size(), 500'001u);
    EXPECT_EQ(pages->back(), 1'000'000);
}

TEST(PageSelection, TextForChosenPagesReadsBackAsThem)
{
    // {1, 3, 4} of 5 reads as "2,4-last" because index 4 is the last page.
    const std::pair<std::vector<int>, const char *> cases[] = {
        {{0, 1, 2, 3, 4}, "all"}, {{0, 1, 2, 4}, "1-3,5"}, {{1, 3, 4}, "2,4-last"}, {{4}, "5"}, {{}, ""},
    };
    for (const auto &[pages, text] : cases) {
        EXPECT_EQ(PageSelection::textFor(pages, 5), QString::fromUtf8(text));
        // The empty text is not read back: it parses as every page, as the first table case shows.
        if (!pages.empty()) {
            EXPECT_EQ(PageSelection::parse(QString::fromUtf8(text))->pages(5), pages) << text;
        }
    }
}
