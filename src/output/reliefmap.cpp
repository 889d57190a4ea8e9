#include "output/reliefmap.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace velunor {

QString reliefOptionsProblem(const ReliefOptions &o)
{
    if (!(o.shoulderDeg >= MinShoulderDeg && o.shoulderDeg <= MaxShoulderDeg))
        return QStringLiteral("Угол плеча должен быть от %1 до %2°.").arg(MinShoulderDeg).arg(MaxShoulderDeg);
    if (!(o.depthMm >= MinReliefDepthMm && o.depthMm <= MaxReliefDepthMm))
        return QStringLiteral("Глубина рельефа должна быть от 0,1 до %1 мм.").arg(MaxReliefDepthMm);
    if (o.greyLow < 0 || o.greyHigh > 255 || o.greyLow >= o.greyHigh)
        return QStringLiteral("Диапазон серого должен лежать в 0…255, нижняя граница меньше верхней.");
    return {};
}

QImage reliefMap(const QImage &engraving, double dpi, const ReliefOptions &options, bool mirror)
{
    if (engraving.isNull() || !(dpi > 0) || !reliefOptionsProblem(options).isEmpty())
        return {};
    const int w = engraving.width(), h = engraving.height();
    // Paper non-zero, ink zero: the transform gives each pixel its distance to the nearest ink
    // pixel, centre to centre; the ink's edge is half a pixel nearer.
    const QImage mono = engraving.convertToFormat(QImage::Format_Mono);
    cv::Mat paper(h, w, CV_8U);
    for (int y = 0; y < h; ++y) {
        const uchar *in = mono.constScanLine(y);
        uchar *out = paper.ptr<uchar>(y);
        for (int x = 0; x < w; ++x)
            out[x] = ((in[x >> 3] >> (7 - (x & 7))) & 1) ? 0 : 255;
    }
    cv::Mat distance;
    cv::distanceTransform(paper, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
    paper.release();

    QImage out(w, h, QImage::Format_Grayscale8);
    if (out.isNull())
        return out;
    const double mmPerPixel = 25.4 / dpi;
    const double rise = std::tan(options.shoulderDeg * M_PI / 180);
    const double surface = options.surfaceWhite ? options.greyHigh : options.greyLow;
    const double floor = options.surfaceWhite ? options.greyLow : options.greyHigh;
    // A vertical wall: every paper pixel at the full depth.
    const bool wall = options.shoulderDeg >= MaxShoulderDeg;
    for (int y = 0; y < h; ++y) {
        const float *d = distance.ptr<float>(y);
        uchar *line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            double cut = 0;
            if (d[x] > 0)
                cut = wall ? options.depthMm : std::min(options.depthMm, (d[x] - 0.5) * mmPerPixel * rise);
            const int grey = int(std::lround(surface + (floor - surface) * cut / options.depthMm));
            line[mirror ? w - 1 - x : x] = uchar(std::clamp(grey, 0, 255));
        }
    }
    const int dpm = int(std::lround(dpi / 0.0254));
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    return out;
}

} // namespace velunor
