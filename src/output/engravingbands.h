#pragma once
// The engraving of a design at any resolution the memory allows, not just the pixels a whole
// 32-bit picture could hold: the seal is composed a band of rows at a time through the one
// drawing (composeSeal on a raster canvas that sees the whole seal but keeps only the band's
// rows), and each band's ink goes into the one-bit picture before the next is drawn. The
// one-bit picture is a thirty-second of the 32-bit drawing (4.3 MB for a 62 mm stamp at
// 2400 dpi), and a band holds at most EngravingBandBytes.

#include "output/engraving.h"
#include "render/preview.h"

#include <QImage>
#include <QString>

namespace velunor {

struct SealDocument;

// The largest engraving side: its one-bit picture takes 128 MB, and the file is made from it.
// 32768 pixels are a 346 mm seal at 2400 dpi.
inline constexpr int MaxEngravingSide = 32768;
// The memory of one band of the 32-bit drawing.
inline constexpr qsizetype EngravingBandBytes = qsizetype(16) << 20;

// Empty when the engraving of a seal of sealSizeMm with these options fits the bound, else why
// not (Russian, a phrase), with the resolutions this seal allows.
QString engravingSizeProblem(double sealSizeMm, const EngravingOptions &options);

// What drawing an engraving took, for tests and benchmarks.
struct EngravingBandStats {
    int bands = 0;
    qsizetype bandBytes = 0;    // of the largest band drawn
    qsizetype pictureBytes = 0; // of the one-bit picture
};

// The design's engraving, drawn in bands of bandRows rows (0: as many as EngravingBandBytes
// allows). Null when the size is beyond the bound or there is no memory. progress hears the
// share of bands drawn; whatever it throws stops the drawing.
QImage engraveDesign(const SealDocument &doc, const EngravingOptions &options, const ProgressCallback &progress = {},
                     EngravingBandStats *stats = nullptr, int bandRows = 0);

// The engraving of a seal raster (drawn at some other size) enlarged to the resolution: its ink
// coverage interpolated bilinearly a row at a time, so no enlarged 32-bit copy is made.
QImage engraveEnlargedRaster(const QImage &raster, double sealSizeMm, uint32_t inkBgr, const EngravingOptions &options);

} // namespace velunor
