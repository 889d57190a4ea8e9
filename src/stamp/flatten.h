#pragma once
// "Вплавить": stamped pages replaced by pictures of themselves, so the seal cannot be lifted out
// of the file as a separate drawing. Each page is rendered (poppler) at the asked resolution and
// the picture drawn over the page's visible box in place of its content; the page's boxes,
// rotation, links and form fields stay as they were (annotations are not rendered into the
// picture, they stay live above it). The text of a flattened page can no longer be selected.
// Pages are rendered one at a time, so memory holds one page's picture, not the document's.

#include "render/preview.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace velunor {

struct FlattenOptions {
    int dpi = 0;          // 0: the pages are not flattened
    bool scanned = false; // "as scanned": a slight tilt of the page, grey noise, softened edges
    uint64_t seed = 0;    // of the scanned look's tilt and noise

    bool isOn() const { return dpi > 0; }
};

inline constexpr int MinFlattenDpi = 50;
inline constexpr int MaxFlattenDpi = 600;

// The pages (indices from 0) of the PDF at input replaced by their pictures, the result written to
// output (through a temporary file). password opens an encrypted input; the result keeps its
// encryption. *error (Russian) says why nothing was written.
// progress hears each page; whatever it throws is rethrown once the temporary file is gone.
bool flattenPages(const QString &input, const QString &output, const std::vector<int> &pages,
                  const FlattenOptions &options, const QString &password, QString *error,
                  const ProgressCallback &progress = {});

} // namespace velunor
