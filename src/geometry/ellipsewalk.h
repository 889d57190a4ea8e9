#pragma once
// Walking round an ellipse in small equal steps of its angle, for the strokes (one sample per
// pixel of arc) and for the ring text (samples about a hundredth of the area apart). Both walks
// keep cos and sin of the running angle by a fixed rotation: one multiply-add per step instead
// of two library calls over tens of thousands of steps.

#include <cstdint>
#include <vector>

namespace velunor {

// cos and sin of an angle that starts at 0 and grows by `step` with every advance().
class AngleStepper {
public:
    explicit AngleStepper(double step);
    double cos() const { return m_cos; }
    double sin() const { return m_sin; }
    void advance()
    {
        const double nextSin = m_sin * m_cosStep + m_cos * m_sinStep;
        m_cos = m_cos * m_cosStep - m_sin * m_sinStep;
        m_sin = nextSin;
    }

private:
    double m_cosStep;
    double m_sinStep;
    double m_cos = 1;
    double m_sin = 0;
};

// One sample of the contour a text run is laid on: glyph angle (radians, counter-clockwise as
// seen on the picture) and the point in seal millimetres.
struct ContourSample {
    double angle = 0;
    double x = 0;
    double y = 0;
};

// The ellipse with semi-axes a − offset and b − offset sampled for text, starting at the bottom
// of the seal and running clockwise, about π·a·b / 20000 mm apart. Replaces samples; returns
// the contour length.
double sampleRoundContour(double a, double b, double offset, std::vector<ContourSample> &samples);

// Parameter angles t of the ellipse x = a·cos t, y = b·sin t, one per pixel of arc on a picture
// that shows sealSizeMm millimetres in sizePx pixels. On return samples[1] is angle 0,
// samples[2..count] are the walk's samples and samples[count + 1] is angle 0 again (the loop
// closed); samples[0] repeats samples[count] and samples[count + 2] repeats samples[2], so the
// neighbours of every sample can be read. Returns the count, 0 when the ellipse has no length.
int64_t sampleEllipseArc(long double a, long double b, int32_t sizePx, int32_t sealSizeMm,
                         std::vector<double> &samples);

} // namespace velunor
