// Whatever design loads renders at 64 pixels, within the time limit of each input.
#include "document/parameterfile.h"
#include "fuzzsupport.h"
#include "render/preview.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    velunor::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velunor;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    SealDocument doc;
    // Numbers outside their ranges are kept: the drawing must hold out against them too.
    if (!readParameters(bytes, doc, nullptr, nullptr, RangeCheck::Report))
        return 0;
    QImage picture(64, 64, QImage::Format_RGB16);
    preview(doc, picture, true);
    // The sub-picture is not stored in the file; give it one so its overlay is drawn too.
    doc.controls.checkBox[18] = true;
    doc.subPicture = doc.pictureBitmaps[0];
    preview(doc, picture, false);
    return 0;
}
