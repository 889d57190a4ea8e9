#include "render/sidepartition.h"

#include <algorithm>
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

std::vector<int> searchSidePartition(const std::vector<WordGroup> &groups, const std::vector<double> &sideLengths,
                                     SidePartitionWork *work)
{
    SidePartitionWork done;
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
    auto share = [&](int d, int first, int last) {
        return (prefix[size_t(last) + 1] - prefix[size_t(first)]) / sideLengths[size_t(d)];
    };
    auto sideCost = [&](int d, int first, int last) { return std::abs(density - share(d, first, last)); };

    // Side d can start only with groups d..G − D + d. Far more groups than sides (a damaged or
    // absurd design) would make that D · G² steps, so the first group of side d is looked for
    // only within SidePartitionWindow groups of where an even spread would put it. That is every
    // possible start while there are at most SidePartitionWindow more groups than sides, and the
    // windows always hold a complete partition.
    std::vector<double> lengthBefore(size_t(D) + 1, 0.0);
    for (int d = 0; d < D; ++d)
        lengthBefore[size_t(d) + 1] = lengthBefore[size_t(d)] + sideLengths[size_t(d)];
    std::vector<int> lo(size_t(D) + 1), hi(size_t(D) + 1);
    int reference = 0;
    for (int d = 0; d <= D; ++d) {
        const double target = density * lengthBefore[size_t(d)];
        const int even = d == 0   ? 0
                         : d == D ? G
                                  : int(std::lower_bound(prefix.begin(), prefix.end(), target) - prefix.begin());
        const int latest = G - D + d;
        reference = d == 0 ? 0 : std::clamp(even, reference + 1, latest);
        lo[size_t(d)] = std::max(d, reference - SidePartitionWindow);
        hi[size_t(d)] = std::min(latest, reference + SidePartitionWindow);
    }

    // rest[d][g − lo[d]]: least cost of putting groups g..G−1 on sides d..D−1.
    constexpr double none = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> rest(size_t(D) + 1);
    for (int d = 0; d <= D; ++d) {
        rest[size_t(d)].assign(size_t(hi[size_t(d)] - lo[size_t(d)] + 1), none);
        done.tableEntries += int64_t(rest[size_t(d)].size());
    }
    rest[size_t(D)].back() = 0; // hi[D] = G
    auto restAt = [&](int d, int g) { return rest[size_t(d)][size_t(g - lo[size_t(d)])]; };

    // With no negative advance a side only gets fuller as it takes more groups; once it is past
    // the even density and its own cost alone cannot beat the best found, later cuts cannot
    // either.
    bool growing = std::isfinite(density);
    for (const WordGroup &g : groups)
        growing = growing && g.advanceMm >= 0;
    double leastAfter = 0;
    for (int d = D - 1; d >= 0; --d) {
        const bool prune = growing && sideLengths[size_t(d)] > 0 && std::isfinite(sideLengths[size_t(d)]);
        const int lastFrom = lo[size_t(d) + 1] - 1, lastTo = hi[size_t(d) + 1] - 1;
        for (int g = lo[size_t(d)]; g <= hi[size_t(d)]; ++g) {
            double best = none;
            for (int last = std::max(g, lastFrom); last <= lastTo; ++last) {
                ++done.cutsTried;
                const double after = restAt(d + 1, last + 1);
                const double cost = sideCost(d, g, last);
                if (after != none)
                    best = std::min(best, cost + after);
                if (prune && share(d, g, last) >= density && cost + leastAfter >= best)
                    break;
            }
            rest[size_t(d)][size_t(g - lo[size_t(d)])] = best;
        }
        leastAfter = *std::min_element(rest[size_t(d)].begin(), rest[size_t(d)].end());
    }
    std::vector<int> cuts;
    int g = 0;
    for (int d = 0; d < D; ++d) {
        if (g < lo[size_t(d)] || g > hi[size_t(d)])
            break;
        for (int last = std::max(g, lo[size_t(d) + 1] - 1); last <= hi[size_t(d) + 1] - 1; ++last) {
            const double after = restAt(d + 1, last + 1);
            if (after != none && sideCost(d, g, last) + after == restAt(d, g)) {
                cuts.push_back(last);
                g = last + 1;
                break;
            }
        }
    }
    if (work)
        *work = done;
    return cuts;
}

} // namespace velunor
