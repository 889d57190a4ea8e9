#pragma once
// A square of the raster as one bit per pixel, set where there is ink (any colour but white).
// Edits that only need to know where the ink lies work on this: the bits of a 2800-pixel square
// take one megabyte and stay in the processor's cache, the pixels take sixteen.

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace velunor {

class InkBits {
public:
    explicit InkBits(int n);

    int side() const { return m_n; }
    bool test(int x, int y) const { return (m_words[index(x, y)] >> (x & 63)) & 1; }
    void set(int x, int y) { m_words[index(x, y)] |= uint64_t(1) << (x & 63); }
    // The 64 bits of row y from x = 64 · word on.
    uint64_t word(int y, int word) const { return m_words[size_t(y) * m_wordsPerRow + size_t(word)]; }
    uint64_t &word(int y, int word) { return m_words[size_t(y) * m_wordsPerRow + size_t(word)]; }
    int wordsPerRow() const { return m_wordsPerRow; }

private:
    size_t index(int x, int y) const { return size_t(y) * m_wordsPerRow + size_t(x >> 6); }

    int m_n;
    int m_wordsPerRow;
    std::vector<uint64_t> m_words;
};

// The ink of the raster's top-left n × n square as bits, with the one colour all its ink has;
// nothing when the ink has more than one colour (then where the ink lies does not say what the
// pixels are). A square without ink gives no bits set and colour white.
struct OneInk {
    InkBits bits;
    uint16_t colour;
};
std::optional<OneInk> oneInkOf(const QImage &raster, int n);

// Paints the top-left n × n square of the raster (n = bits.side()): colour where a bit is set,
// white elsewhere.
void paintInk(const InkBits &bits, uint16_t colour, QImage &raster);

} // namespace velunor
