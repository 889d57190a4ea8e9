#include "render/sidepartition.h"

#include <cmath>
#include <limits>

namespace velunor {

std::vector<WordGroup> splitWordGroups(const std::vector<QChar> &chars, const std::function<double(int)> &advance)
{
    std::vector<WordGroup> groups;
    const int n = int(chars.size());
    auto isSpace = [&](int i) { return chars[size_t(i)] == QLatin1Char(' '); };
    int wordStart = 0;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        if (!last && !(isSpace(i) && !isSpace(i + 1)))
            continue;
        int j;
        if (last) {
            j = n - 1;
        } else {
            // The largest j whose trailing spaces (after the word's last letter k) are no more
            // than the spaces left after j: the word keeps half of the separating spaces.
            j = wordStart - 1;
            int k = -1;
            for (int c = wordStart; c <= i; ++c) {
                if (!isSpace(c))
                    k = c;
                if (k >= wordStart && c - k <= i - c)
                    j = c;
            }
        }
        WordGroup g{wordStart, j, 0.0};
        for (int c = wordStart; c <= j; ++c)
            g.advanceMm += advance(c);
        groups.push_back(g);
        wordStart = j + 2;
    }
    return groups;
}

std::vector<int> searchSidePartition(const std::vector<WordGroup> &groups, const std::vector<double> &sideLengths)
{
    const int G = int(groups.size());
    const int nSides = int(sideLengths.size());
    if (G == 0 || nSides == 0)
        return {};
    if (G < nSides) {
        std::vector<int> own(static_cast<size_t>(G));
        for (int g = 0; g < G; ++g)
            own[size_t(g)] = g;
        return own;
    }

    // Every side gets at least one group. The score adds up side by side, so the best
    // partition follows from the best completions of every (side, first group) pair.
    const int D = nSides;
    double total = 0, usedLength = 0;
    for (const WordGroup &g : groups)
        total += g.advanceMm;
    for (double len : sideLengths)
        usedLength += len;
    std::vector<double> prefix(size_t(G) + 1, 0.0);
    for (int g = 0; g < G; ++g)
        prefix[size_t(g) + 1] = prefix[size_t(g)] + groups[size_t(g)].advanceMm;
    const double density = total / usedLength;
    auto sideCost = [&](int d, int first, int last) {
        return std::abs(density - (prefix[size_t(last) + 1] - prefix[size_t(first)]) / sideLengths[size_t(d)]);
    };

    // rest[d][g]: least cost of putting groups g..G−1 on sides d..D−1.
    constexpr double none = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> rest(size_t(D) + 1, std::vector<double>(size_t(G) + 1, none));
    rest[size_t(D)][size_t(G)] = 0;
    for (int d = D - 1; d >= 0; --d) {
        for (int g = G - 1; g >= 0; --g) {
            double best = none;
            for (int last = g; last < G; ++last) {
                const double after = rest[size_t(d) + 1][size_t(last) + 1];
                if (after == none)
                    continue;
                best = std::min(best, sideCost(d, g, last) + after);
            }
            rest[size_t(d)][size_t(g)] = best;
        }
    }
    std::vector<int> cuts;
    int g = 0;
    for (int d = 0; d < D; ++d) {
        for (int last = g; last < G; ++last) {
            const double after = rest[size_t(d) + 1][size_t(last) + 1];
            if (after != none && sideCost(d, g, last) + after == rest[size_t(d)][size_t(g)]) {
                cuts.push_back(last);
                g = last + 1;
                break;
            }
        }
    }
    return cuts;
}

} // namespace velunor
