// Whole-seal reference pictures: each design drawn at 600 px must match its committed PNG pixel
// for pixel. With VELUNOR_UPDATE_REFERENCES=1 the test writes the pictures instead (after an
// intended change of the drawing); on a mismatch it leaves the new picture and a diff beside
// the build.
#include "designs.h"
#include "referencefiles.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

constexpr int ReferenceSide = 600;

// Grey where the pictures agree and carry ink, white where both are white, red where only the
// reference has ink, blue where only the new picture has it, magenta where the colours differ.
QImage diffImage(const QImage &reference, const QImage &actual, int *differing)
{
    QImage diff(actual.size(), QImage::Format_RGB32);
    *differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb r = reference.pixel(x, y) | 0xFF000000, a = actual.pixel(x, y) | 0xFF000000;
            const bool inkR = r != 0xFFFFFFFF, inkA = a != 0xFFFFFFFF;
            QRgb out = inkA ? qRgb(200, 200, 200) : qRgb(255, 255, 255);
            if (r != a) {
                ++*differing;
                out = inkR && !inkA ? qRgb(255, 0, 0) : !inkR && inkA ? qRgb(0, 0, 255) : qRgb(255, 0, 255);
            }
            diff.setPixel(x, y, out);
        }
    return diff;
}

class ReferenceImage : public ::testing::TestWithParam<NamedDesign> {};

TEST_P(ReferenceImage, MatchesTheCommittedPicture)
{
    const NamedDesign &design = GetParam();
    const QImage actual = finalRender(design.make(), ReferenceSide);
    const QString referencePath = referenceDataPath(design.name + QStringLiteral(".png"));
    if (updatingReferences()) {
        ASSERT_TRUE(actual.save(referencePath, "PNG")) << referencePath.toStdString();
        return;
    }
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << "missing " << referencePath.toStdString() << "; " << updateHint();
    ASSERT_EQ(reference.size(), actual.size());
    int differing = 0;
    const QImage diff = diffImage(reference, actual, &differing);
    if (differing == 0)
        return;
    const QString actualPath = failureOutputPath(design.name + QStringLiteral("-actual.png"));
    const QString diffPath = failureOutputPath(design.name + QStringLiteral("-diff.png"));
    actual.save(actualPath, "PNG");
    diff.save(diffPath, "PNG");
    ADD_FAILURE() << differing << " pixels differ from " << referencePath.toStdString()
                  << "\n  new picture: " << actualPath.toStdString() << "\n  diff: " << diffPath.toStdString() << "\n  "
                  << updateHint();
}

INSTANTIATE_TEST_SUITE_P(Designs, ReferenceImage, ::testing::ValuesIn(referenceDesigns()),
                         [](const ::testing::TestParamInfo<NamedDesign> &info) {
                             return QString(info.param.name).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

} // namespace
