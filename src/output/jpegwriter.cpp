#include "output/jpegwriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace velunor {

QByteArray writeJpeg(const QImage &image, int quality, const JfifDensity &density)
{
    if (image.isNull())
        return {};

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    if (density.unit != 0) {
        cinfo.write_JFIF_header = TRUE;
        cinfo.density_unit = density.unit;
        cinfo.X_density = density.x;
        cinfo.Y_density = density.y;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // The picture converted to R-G-B bytes a strip of rows at a time, not as a whole copy.
    constexpr int StripRows = 64;
    QImage rgb;
    int stripTop = 0;
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        if (rgb.isNull() || y >= stripTop + rgb.height()) {
            stripTop = y;
            rgb = image.copy(0, y, image.width(), std::min(StripRows, image.height() - y))
                      .convertToFormat(QImage::Format_RGB888);
        }
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(y - stripTop));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

} // namespace velunor
