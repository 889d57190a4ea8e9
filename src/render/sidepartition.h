#pragma once
// Splitting a run of text over the sides of a polygonal outline: the run is cut into word
// groups, and the groups are spread over consecutive sides so that every side is about equally
// full (advance per millimetre of side).

#include <QChar>
#include <cstdint>
#include <functional>
#include <vector>

namespace velunor {

// Glyphs first..last of a run (0-based, inclusive); last = first − 1 for an empty group.
struct WordGroup {
    int first = 0;
    int last = -1;
    double advanceMm = 0;
};

// Cuts a run into word groups. Between two words separated by s spaces the first word keeps
// s div 2 of them, the next space is dropped and the next group starts with the rest; a run
// that begins with spaces gets an empty first group. advance(i) is glyph i's advance.
std::vector<WordGroup> splitWordGroups(const std::vector<QChar> &chars, const std::function<double(int)> &advance);

// The best assignment of groups to consecutive sides: lastGroup[d] is the index (0-based) of
// the last group on side d, for the used sides d = 0..D − 1. With at least as many groups as
// sides every side gets a group; with fewer groups each group gets a side of its own. The score
// is Σ |A / S − a(d) / sideLen(d)| over the used sides (A all groups' advance, S the used
// sides' length, a(d) the advance on side d); ties keep the partition with the earliest cuts.
// Empty when there are no groups or no sides. Exact while there are at most 200 more groups than
// sides; beyond that each cut is sought within 200 groups of an even spread, which keeps the
// work at sides · 200² whatever the length of the run.
inline constexpr int SidePartitionWindow = 200;

// *work, when given, receives the size of the search: table entries kept and cuts tried.
struct SidePartitionWork {
    int64_t tableEntries = 0;
    int64_t cutsTried = 0;
};
std::vector<int> searchSidePartition(const std::vector<WordGroup> &groups, const std::vector<double> &sideLengths,
                                     SidePartitionWork *work = nullptr);

} // namespace velunor
