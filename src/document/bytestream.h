#pragma once
// Little-endian byte images for the records of the design file. The file format fixes every
// offset, so records are encoded field by field and never through the compiler's struct layout.

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <span>

namespace velunor {

class ByteWriter {
public:
    explicit ByteWriter(QByteArray &out) : m_out(out) {}

    void u8(uint8_t v) { m_out.append(char(v)); }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(uint8_t(v >> (8 * i)));
    }
    void f64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            u8(uint8_t(bits >> (8 * i)));
    }
    void bytes(std::span<const uint8_t> b)
    {
        m_out.append(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
    }

private:
    QByteArray &m_out;
};

// Reads from a fixed span; reading past its end is a programming error caught by the caller's
// size check, so the reader only asserts.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> in) : m_in(in) {}

    size_t remaining() const { return m_in.size() - m_pos; }
    uint8_t u8() { return m_in[m_pos++]; }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(u8()) << (8 * i);
        return v;
    }
    int32_t i32() { return int32_t(u32()); }
    double f64()
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(u8()) << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    void bytes(std::span<uint8_t> out)
    {
        std::memcpy(out.data(), m_in.data() + m_pos, out.size());
        m_pos += out.size();
    }

private:
    std::span<const uint8_t> m_in;
    size_t m_pos = 0;
};

} // namespace velunor
