#include "stamp/pageselection.h"

#include <QStringList>
#include <algorithm>

namespace velunor {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<PageSelection> PageSelection::parse(const QString &text, QString *error)
{
    PageSelection selection;
    selection.m_text = text.trimmed();
    const QString spec = selection.m_text.toLower();
    const auto bound = [](const QString &word, Bound *out) {
        if (word == QLatin1String("first")) {
            *out = {1, false};
            return true;
        }
        if (word == QLatin1String("last")) {
            *out = {1, true};
            return true;
        }
        bool ok = false;
        const int n = word.toInt(&ok);
        if (!ok || n < 1 || word.startsWith(QLatin1Char('+')))
            return false;
        *out = {n, false};
        return true;
    };
    if (spec.isEmpty() || spec == QLatin1String("all")) {
        selection.m_items.push_back({Kind::Range, {1, false}, {1, true}});
        return selection;
    }
    for (const QString &rawPart : spec.split(QLatin1Char(','))) {
        const QString part = rawPart.trimmed();
        Item item;
        if (part == QLatin1String("all")) {
            item = {Kind::Range, {1, false}, {1, true}};
        } else if (part == QLatin1String("odd")) {
            item = {Kind::Odd, {1, false}, {1, true}};
        } else if (part == QLatin1String("even")) {
            item = {Kind::Even, {1, false}, {1, true}};
        } else if (const qsizetype dash = part.indexOf(QLatin1Char('-')); dash > 0) {
            if (!bound(part.left(dash).trimmed(), &item.first) || !bound(part.mid(dash + 1).trimmed(), &item.last)) {
                setError(error, QStringLiteral("непонятный диапазон страниц «%1»").arg(part));
                return std::nullopt;
            }
            if (!item.first.fromEnd && !item.last.fromEnd && item.first.number > item.last.number) {
                setError(error, QStringLiteral("диапазон страниц «%1» идёт назад").arg(part));
                return std::nullopt;
            }
        } else if (bound(part, &item.first)) {
            item.last = item.first;
        } else {
            setError(error, part.isEmpty() ? QStringLiteral("пустой элемент в списке страниц «%1»").arg(text)
                                           : QStringLiteral("непонятный номер страницы «%1»").arg(part));
            return std::nullopt;
        }
        selection.m_items.push_back(item);
    }
    return selection;
}

std::optional<std::vector<int>> PageSelection::pages(int pageCount, QString *error) const
{
    if (pageCount <= 0) {
        setError(error, QStringLiteral("в документе нет страниц"));
        return std::nullopt;
    }
    // One flag per page keeps a long list of overlapping ranges linear in the page count.
    std::vector<char> chosen(size_t(pageCount), 0);
    for (const Item &item : m_items) {
        const int first = item.first.resolve(pageCount);
        const int last = item.last.resolve(pageCount);
        for (const int n : {first, last}) {
            if (n < 1 || n > pageCount) {
                setError(error, QStringLiteral("страницы %1 нет (страниц в документе: %2)").arg(n).arg(pageCount));
                return std::nullopt;
            }
        }
        if (first > last) {
            setError(error, QStringLiteral("диапазон страниц %1–%2 идёт назад").arg(first).arg(last));
            return std::nullopt;
        }
        for (int n = first; n <= last; ++n) {
            if (item.kind == Kind::Range || (item.kind == Kind::Odd) == (n % 2 == 1))
                chosen[size_t(n - 1)] = 1;
        }
    }
    std::vector<int> result;
    for (int i = 0; i < pageCount; ++i) {
        if (chosen[size_t(i)])
            result.push_back(i);
    }
    if (result.empty()) {
        setError(error, QStringLiteral("ни одна страница не выбрана («%1»)").arg(m_text));
        return std::nullopt;
    }
    return result;
}

QString PageSelection::textFor(const std::vector<int> &pages, int pageCount)
{
    if (pageCount > 0 && pages.size() == size_t(pageCount))
        return QStringLiteral("all");
    QStringList parts;
    for (size_t i = 0; i < pages.size();) {
        size_t j = i;
        while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1)
            ++j;
        const QString last =
            pages[j] == pageCount - 1 && j > i ? QStringLiteral("last") : QString::number(pages[j] + 1);
        parts << (j == i ? QString::number(pages[i] + 1) : QString::number(pages[i] + 1) + QLatin1Char('-') + last);
        i = j + 1;
    }
    return parts.join(QLatin1Char(','));
}

} // namespace velunor
