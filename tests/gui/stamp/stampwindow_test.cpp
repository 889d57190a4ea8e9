// The stamping window: pages chosen by boxes or text, the seal dragged and nudged into place, and
// the saved file showing the seal where the window showed it.
#include "gui/stamp/stamppageview.h"
#include "gui/stamp/stampwindow.h"
#include "stamp/pdfpreview.h"
#include "templates/sealtemplates.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Pages of A4, blank or with a line of text.
void writePdf(const QString &path, int pages, bool text)
{
    // Every page is drawn by one painter on A4 at 300 dpi, so the text at (100, 100) sits near the
    // top left corner in device pixels.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    for (int p = 0; p < pages; ++p) {
        // The writer starts with a first page already open, so newPage runs only from the second
        // pass on: four pages take three calls.
        if (p > 0)
            writer.newPage();
        if (text)
            painter.drawText(QPointF(100, 100), QStringLiteral("Договор поставки"));
        else
            painter.fillRect(QRectF(0, 0, 1, 1), Qt::white);
    }
}

// Scans the whole image for the smallest rectangle holding every dark pixel, so that rendered
// seals can be compared by centre and width.
QRectF inkBounds(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // A pixel counts as ink when its darkest channel is below 128. A pixel such as (200,
            // 60, 60) counts. White never does, so the white fill of blank pages leaves no ink.
            if (std::min({qRed(c), qGreen(c), qBlue(c)}) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // If right is still -1, nothing was found and the result is an empty QRectF. The +1 turns a
    // single ink pixel at (3, 4) into a 1 by 1 box.
    return right < 0 ? QRectF() : QRectF(left, top, right - left + 1, bottom - top + 1);
}

class StampWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        document = *buildTemplate(QStringLiteral("round"));
        window = std::make_unique<StampWindow>(document);
        // With no inline wait, saveTo returns while the job may still run. Tests either wait with
        // waitForFinished or, like StopLeavesNoFile, check running() at once.
        window->job().setInlineWaitMs(0);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QDoubleSpinBox *box(const char *name) const
    {
        return window->findChild<QDoubleSpinBox *>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order, so the window goes before the design and before the
    // folder holding the written files.
    QTemporaryDir dir;
    SealDocument document;
    std::unique_ptr<StampWindow> window;
};

} // namespace

TEST_F(StampWindowTest, PagesChosenByTextOrBoxesAgree)
{
    writePdf(path("contract.pdf"), 4, true);
    ASSERT_TRUE(window->openDocument(path("contract.pdf")));
    QListWidget *list = window->pageList();
    ASSERT_EQ(list->count(), 4);
    QLineEdit *text = window->pagesEdit();
    text->selectAll();
    // On four pages, typing "2,last" checks only the second and fourth boxes.
    QTest::keyClicks(text, QStringLiteral("2,last"));
    const std::vector<Qt::CheckState> expected{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->item(i)->checkState(), expected[size_t(i)]) << i;
    // Checking the third box by hand rewrites the text: pages 2, 3 and 4 now run together as the
    // range "2-last".
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(text->text(), QStringLiteral("2-last"));
    EXPECT_EQ(window->suggestedName(), path("contract — с печатью.pdf"));
}

TEST_F(StampWindowTest, DraggingAndArrowsMoveTheSealByMillimetres)
{
    writePdf(path("contract.pdf"), 1, true);
    ASSERT_TRUE(window->openDocument(path("contract.pdf")));
    StampPageView *view = window->pageView();
    QDoubleSpinBox *x = box("StampX");
    QDoubleSpinBox *y = box("StampY");
    x->setValue(60);
    y->setValue(50);
    const double x0 = x->value(), y0 = y->value();
    // Measured from the bottom left corner: down the page is less "up".
    const QPoint centre = (view->markCentreMm() * view->pixelsPerMm()).toPoint();
    const double ppm = view->pixelsPerMm();
    QTest::mousePress(view, Qt::LeftButton, {}, centre);
    // The pointer moves 10 mm right and 5 mm down, rounded to whole pixels. At 4 pixels per mm
    // that is (40, 20).
    QTest::mouseMove(view, centre + QPoint(int(std::lround(10 * ppm)), int(std::lround(5 * ppm))));
    QTest::mouseRelease(view, Qt::LeftButton, {},
                        centre + QPoint(int(std::lround(10 * ppm)), int(std::lround(5 * ppm))));
    EXPECT_NEAR(x->value(), x0 + 10, 0.5);
    EXPECT_NEAR(y->value(), y0 - 5, 0.5);
    const double x1 = x->value(), y1 = y->value();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    // An arrow alone steps by 0.1 mm and with Shift by 1 mm. Up raises Y because Y grows from the
    // bottom.
    EXPECT_NEAR(x->value(), x1 + 0.1, 1e-9);
    EXPECT_NEAR(y->value(), y1 + 1, 1e-9);
}

TEST_F(StampWindowTest, SavedSealIsWhereTheWindowShowedIt)
{
    writePdf(path("blank.pdf"), 2, false);
    ASSERT_TRUE(window->openDocument(path("blank.pdf")));
    box("StampX")->setValue(70);
    box("StampY")->setValue(90);
    box("StampRotate")->setValue(20);
    // Only the second page is chosen. showPage counts from 0, so showPage(1) shows that same page.
    window->pagesEdit()->setText(QStringLiteral("2"));
    window->showPage(1);
    const QImage shown = window->pageView()->picture();
    const double ppm = window->pageView()->pixelsPerMm();
    window->saveTo(path("out.pdf"));
    ASSERT_TRUE(window->job().waitForFinished(60000));
    ASSERT_TRUE(window->lastOutcome());
    ASSERT_TRUE(window->lastOutcome()->ok()) << window->lastOutcome()->error.toStdString();
    EXPECT_EQ(window->lastOutcome()->pagesStamped, 1);

    PdfPreview saved;
    ASSERT_EQ(saved.open(path("out.pdf"), QString(), nullptr), PdfProblem::None);
    // Rendering at ppm × 25.4 dpi gives the saved page the view's pixels per millimetre. For
    // example, 4 px/mm renders at 101.6 dpi.
    const QImage stamped = saved.render(1, ppm * 25.4);
    const QRectF a = inkBounds(shown), b = inkBounds(stamped);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    // Centres are compared in millimetres to within half a millimetre, and widths to within 0.8
    // mm.
    EXPECT_NEAR(a.center().x() / ppm, b.center().x() / ppm, 0.5);
    EXPECT_NEAR(a.center().y() / ppm, b.center().y() / ppm, 0.5);
    EXPECT_NEAR(a.width() / ppm, b.width() / ppm, 0.8);
    // Page 1 was not chosen and stays blank.
    EXPECT_TRUE(inkBounds(saved.render(0, 30)).isEmpty());
}

TEST_F(StampWindowTest, StopLeavesNoFile)
{
    writePdf(path("long.pdf"), 12, true);
    ASSERT_TRUE(window->openDocument(path("long.pdf")));
    // Flattening twelve pages at 600 dpi takes seconds: the stop comes long before the end.
    window->findChild<QSpinBox *>(QStringLiteral("StampFlatten"))->setValue(600);
    window->saveTo(path("out.pdf"));
    // running() right after saveTo requires the job to still be flattening when the cancel
    // arrives.
    ASSERT_TRUE(window->job().running());
    window->job().cancel();
    ASSERT_TRUE(window->job().waitForFinished(60000));
    // A cancelled job leaves no outcome and no output file.
    EXPECT_FALSE(window->lastOutcome());
    EXPECT_FALSE(QFile::exists(path("out.pdf")));
}
