#include "stamp/variation.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <pcg_random.hpp>

namespace velunor {

namespace {

// A uniform number in [−1, 1].
double symmetric(pcg32 &engine)
{
    return double(engine()) / double(pcg32::max()) * 2.0 - 1.0;
}

} // namespace

PageJitter jitterFor(const Variation &variation, int pageIndex)
{
    if (variation.isOff())
        return {};
    // One PCG stream per page: the page's numbers do not depend on which other pages are stamped.
    pcg32 engine(variation.seed, uint64_t(pageIndex));
    PageJitter jitter;
    const double tilt = symmetric(engine);
    const double dx = symmetric(engine);
    const double dy = symmetric(engine);
    jitter.angleDeg = tilt * std::max(0.0, variation.tiltDeg);
    jitter.offsetMm = QPointF(dx, dy) * std::max(0.0, variation.shiftMm);
    return jitter;
}

uint64_t seedForFile(uint64_t seed, const QString &fileName)
{
    const QByteArray hash = QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha1);
    uint64_t mixed = 0;
    for (int i = 0; i < 8; ++i)
        mixed = (mixed << 8) | uint8_t(hash[i]);
    return seed ^ mixed;
}

uint64_t freshSeed()
{
    // Short enough to type back in.
    return QRandomGenerator::global()->bounded(1u, 1000000u);
}

} // namespace velunor
