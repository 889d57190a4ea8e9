#pragma once
// A square of the raster as bits: where the ink lies (any colour but white) and, for a raster of
// a few ink colours, which colour each pixel has. Edits that need no more work on this: the bits
// of a 2800-pixel square take one megabyte a plane and stay in the processor's cache, the pixels
// take sixteen.

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace velunor {

// An n × n square of numbers of `planes` bits each (one to four), held as bit planes: bit j of
// the number of pixel (x, y) is bit x mod 64 of word(y, x / 64, j). The planes of one word lie
// side by side, so that reading or writing a pixel's number touches one cache line.
class InkBits {
public:
    // With rows (below n) only that many rows: a part of the raster read on a thread of its own.
    explicit InkBits(int n, int planes = 1, int rows = -1);

    int side() const { return m_n; }
    int planes() const { return m_planes; }
    int wordsPerRow() const { return m_wordsPerRow; }
    // The 64 bits of plane j of row y from x = 64 · word on.
    uint64_t word(int y, int word, int plane = 0) const { return m_words[index(y, word) + size_t(plane)]; }
    uint64_t &word(int y, int word, int plane = 0) { return m_words[index(y, word) + size_t(plane)]; }
    // The first of the planes' words of row y from x = 64 · word on.
    uint64_t *words(int y, int word) { return m_words.data() + index(y, word); }
    const uint64_t *words(int y, int word) const { return m_words.data() + index(y, word); }
    int number(int x, int y) const
    {
        int k = 0;
        for (int j = 0; j < m_planes; ++j)
            k |= int((word(y, x >> 6, j) >> (x & 63)) & 1) << j;
        return k;
    }
    bool test(int x, int y) const { return number(x, y) != 0; }
    // Adds plane `planes()` to every word, all clear.
    void addPlane();
    // Sets every bit that is set in other (of the same size).
    void unite(const InkBits &other);

private:
    size_t index(int y, int word) const
    {
        return (size_t(y) * size_t(m_wordsPerRow) + size_t(word)) * size_t(m_planes);
    }

    int m_n;
    int m_rows;
    int m_planes;
    int m_wordsPerRow;
    std::vector<uint64_t> m_words;
};

// The ink of the raster's top-left n × n square by colour: each ink pixel has the number of its
// colour (1 for colours[0], 2 for colours[1], …; 0 is white). One colour needs one plane (the
// plane is where the ink lies), up to three need two, up to fifteen four. A square without ink
// has no colours and one empty plane.
struct InkColours {
    InkBits bits;
    std::vector<uint16_t> colours;
};

// At most this many ink colours are told apart by planes; a raster with more (a photograph in the
// centre) is left to the pixels.
constexpr int MaxPlaneColours = 15;

// Nothing when the square holds more than maxColours ink colours (at most MaxPlaneColours).
std::optional<InkColours> inkColoursOf(const QImage &raster, int n, int maxColours = MaxPlaneColours);

// Paints the top-left n × n square of the raster (n = ink.bits.side()): each pixel in the colour of
// its number, white where it is 0.
void paintInk(const InkColours &ink, QImage &raster);

// The same from one map of one plane per colour (maps[k] where the pixel has colours[k]; no two
// maps share a pixel).
void paintInk(const std::vector<InkBits> &maps, const std::vector<uint16_t> &colours, QImage &raster);

} // namespace velunor
