// The export dialog offers every choice the command line has: the relief map's shoulder, depth,
// convention and grey range, "Оттиск" for the PNG with transparency, and DXF; each enabled for
// its own format only.

#include "document/sealdocument.h"
#include "gui/main/exportdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

template <typename T> T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void choose(ExportDialog &dialog, ExportFormat format)
{
    auto *box = child<QComboBox>(dialog, "exportFormat");
    box->setCurrentIndex(box->findData(int(format)));
}

} // namespace

TEST(ExportDialogChoices, ReliefImpressionAndDxfReachTheOptions)
{
    const SealDocument doc;
    ExportDialog dialog(doc, QImage());
    dialog.setFileName(QStringLiteral("/tmp/seal.png"));

    choose(dialog, ExportFormat::ReliefPng);
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "exportShoulder")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(dialog, "exportDpi")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "exportNegative")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "exportImpression")->isEnabled());
    child<QDoubleSpinBox>(dialog, "exportShoulder")->setValue(45);
    child<QDoubleSpinBox>(dialog, "exportDepth")->setValue(0.8);
    child<QCheckBox>(dialog, "exportSurfaceBlack")->setChecked(true);
    child<QSpinBox>(dialog, "exportGreyLow")->setValue(10);
    child<QSpinBox>(dialog, "exportGreyHigh")->setValue(240);
    ExportOptions o = dialog.options();
    EXPECT_EQ(o.format, ExportFormat::ReliefPng);
    EXPECT_DOUBLE_EQ(o.relief.shoulderDeg, 45);
    EXPECT_DOUBLE_EQ(o.relief.depthMm, 0.8);
    EXPECT_FALSE(o.relief.surfaceWhite);
    EXPECT_EQ(o.relief.greyLow, 10);
    EXPECT_EQ(o.relief.greyHigh, 240);
    // The preview is the relief: the surface black, paper at the full depth in the lightest grey.
    const QImage preview = child<QLabel>(dialog, "exportPreview")->pixmap().toImage();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(qGray(preview.pixel(2, 2)), 240);

    choose(dialog, ExportFormat::TransparentPng);
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "exportShoulder")->isEnabled());
    ASSERT_TRUE(child<QCheckBox>(dialog, "exportImpression")->isEnabled());
    child<QCheckBox>(dialog, "exportImpression")->setChecked(true);
    child<QSpinBox>(dialog, "exportOpacity")->setValue(60);
    o = dialog.options();
    EXPECT_TRUE(o.impression.enabled);
    EXPECT_DOUBLE_EQ(o.impression.opacity, 0.6);

    choose(dialog, ExportFormat::Dxf);
    EXPECT_EQ(dialog.fileName(), QStringLiteral("/tmp/seal.dxf"));
    EXPECT_FALSE(child<QComboBox>(dialog, "exportDpi")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "exportImpression")->isEnabled());
}
