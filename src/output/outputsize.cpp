#include "output/outputsize.h"

#include "output/engraving.h"

#include <QLocale>
#include <cmath>

namespace velunor {

namespace {
QString number(double value)
{
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    return russian.toString(value, 'g', 6);
}
} // namespace

QString outputSideProblem(int side)
{
    if (side >= MinOutputSide && side <= MaxOutputSide)
        return {};
    return QStringLiteral("сторона рисунка должна быть от %1 до %2 точек, а не %3")
        .arg(MinOutputSide)
        .arg(MaxOutputSide)
        .arg(side);
}

QString outputDpiProblem(double sealSizeMm, double dpi)
{
    const int side = pixelsAtDpi(sealSizeMm, dpi);
    if (!(sealSizeMm > 0) || !(dpi > 0) || (side >= MinOutputSide && side <= MaxOutputSide))
        return {};
    // The whole resolutions whose pictures stay inside the bound.
    const double lowest = std::ceil((MinOutputSide - 0.5) * 25.4 / sealSizeMm);
    const double highest = std::floor((MaxOutputSide + 0.5) * 25.4 / sealSizeMm - 1e-9);
    return QStringLiteral("%1 dpi дают %2 точек на сторону для печати %3 мм, а допустимо от %4 до %5; "
                          "для этой печати — от %6 до %7 dpi")
        .arg(number(dpi))
        .arg(side)
        .arg(number(sealSizeMm))
        .arg(MinOutputSide)
        .arg(MaxOutputSide)
        .arg(number(lowest))
        .arg(number(highest));
}

} // namespace velunor
