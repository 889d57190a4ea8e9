#include "geometry/contourcache.h"

#include "geometry/sidesamples.h"

#include <cmath>
#include <cstring>
#include <list>
#include <mutex>

namespace velunor {

namespace {

// The exact bits of the numbers an entry was made from, with a tag for the kind of entry.
class Key {
public:
    explicit Key(uint64_t tag) { m_words.push_back(tag); }
    Key &add(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        m_words.push_back(bits);
        return *this;
    }
    Key &add(int64_t v)
    {
        m_words.push_back(uint64_t(v));
        return *this;
    }
    Key &add(const OutlineNode &n) { return add(n.x1Mm).add(n.y1Mm).add(n.x2Mm).add(n.y2Mm); }
    uint64_t hash() const
    {
        uint64_t h = 1469598103934665603ULL;
        for (uint64_t w : m_words)
            h = (h ^ w) * 1099511628211ULL + (h >> 29);
        return h;
    }
    bool operator==(const Key &) const = default;

private:
    std::vector<uint64_t> m_words;
};

// Least recently used entries go first once the count or the byte budget is exceeded.
class Cache {
public:
    std::shared_ptr<const void> find(const Key &key)
    {
        const uint64_t h = key.hash();
        std::lock_guard lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->hash == h && it->key == key) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return it->value;
            }
        }
        return nullptr;
    }

    void insert(Key key, std::shared_ptr<const void> value, size_t bytes)
    {
        if (bytes > MaxBytes / 4)
            return; // a damaged design's giant contour is not worth keeping
        const uint64_t h = key.hash();
        std::lock_guard lock(m_mutex);
        m_entries.push_front({std::move(key), h, std::move(value), bytes});
        m_bytes += bytes;
        while (m_entries.size() > MaxEntries || m_bytes > MaxBytes) {
            m_bytes -= m_entries.back().bytes;
            m_entries.pop_back();
        }
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_bytes = 0;
    }

private:
    // Room for the fifty rings, underlines and frame of a few designs at once.
    static constexpr size_t MaxEntries = 256;
    static constexpr size_t MaxBytes = 64u << 20;

    struct Entry {
        Key key;
        uint64_t hash;
        std::shared_ptr<const void> value;
        size_t bytes;
    };
    std::mutex m_mutex;
    std::list<Entry> m_entries;
    size_t m_bytes = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

enum Tag : uint64_t { RoundText = 1, SidesText, SideText, StrokeArc };

template <typename Value, typename Make> std::shared_ptr<const Value> cached(Key key, Make make)
{
    if (std::shared_ptr<const void> hit = cache().find(key))
        return std::static_pointer_cast<const Value>(hit);
    auto value = std::make_shared<Value>();
    make(*value);
    const size_t bytes = sizeof(Value) + value->capacityBytes();
    std::shared_ptr<const Value> shared = std::move(value);
    cache().insert(std::move(key), shared, bytes);
    return shared;
}

struct SampledContourValue : SampledContour {
    size_t capacityBytes() const { return samples.capacity() * sizeof(ContourSample); }
};
struct EllipseArcValue : EllipseArc {
    size_t capacityBytes() const { return angles.capacity() * sizeof(double); }
};

} // namespace

std::shared_ptr<const SampledContour> roundTextContour(double a, double b, double offset)
{
    return cached<SampledContourValue>(Key(RoundText).add(a).add(b).add(offset), [&](SampledContour &c) {
        c.length = sampleRoundContour(a, b, offset, c.samples);
    });
}

std::shared_ptr<const SampledContour> sidesTextContour(std::span<const OutlineNode> sides)
{
    Key key(SidesText);
    for (const OutlineNode &side : sides)
        key.add(side);
    return cached<SampledContourValue>(std::move(key), [&](SampledContour &c) {
        for (const OutlineNode &side : sides) {
            const double len = sideLength(side);
            if (std::isfinite(len))
                c.length += len;
            sampleSide(c.samples, side, false);
        }
    });
}

std::shared_ptr<const SampledContour> sideTextContour(const OutlineNode &side, bool reversed, size_t cap)
{
    return cached<SampledContourValue>(Key(SideText).add(side).add(int64_t(reversed)).add(int64_t(cap)),
                                       [&](SampledContour &c) {
                                           c.length = sideLength(side);
                                           sampleSide(c.samples, side, reversed, cap);
                                       });
}

std::shared_ptr<const EllipseArc> strokeEllipseArc(double a, double b, int32_t sizePx, int32_t sealSizeMm)
{
    return cached<EllipseArcValue>(
        Key(StrokeArc).add(a).add(b).add(int64_t(sizePx)).add(int64_t(sealSizeMm)),
        [&](EllipseArc &arc) { arc.count = sampleEllipseArc(a, b, sizePx, sealSizeMm, arc.angles); });
}

void clearContourCache()
{
    cache().clear();
}

} // namespace velunor
