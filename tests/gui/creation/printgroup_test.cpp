/*
 * Tests the print group on the creation page: the sheet size and placement fields, the sheet
 * miniature that shows the sheet's shape with a cross at the placement, clicks on the miniature
 * that set the placement, and printing. SetUp replaces the print dialog with a stub that counts
 * its calls, points the printer at a PDF file in the temporary folder and accepts or cancels as
 * the test chooses. Printed output is checked by reading the page size from that PDF.
 */
#include "gui/creation/creationpage.h"
#include "gui/creation/printgroup.h"
#include "jobwait.h"
#include "messagecatcher.h"
#include "testhost.h"
#include "widgets/labelededit.h"
#include "widgets/printdialog.h"
#include "widgets/sheetminiature.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct PrintGroupFixture : ::testing::Test {
    test::MessageCatcher catcher;
    test::TestHost host;
    QTemporaryDir folder;
    std::unique_ptr<CreationPage> page;
    // Number of print dialog calls, and whether the stub accepts.
    int dialogs = 0;
    bool accept = true;
    QString pdf;

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        pdf = folder.filePath(QStringLiteral("seal.pdf"));
        // Installed before the page is built. Printing then always goes to a PDF file instead of a
        // real printer.
        setPrintDialogRunner([this](QPrinter &printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return accept;
        });
        page = std::make_unique<CreationPage>(host, folder.path());
        page->job().setInlineWaitMs(test::LongInlineWaitMs);
        page->showDocument();
    }
    // Clears the global print dialog hook so it does not reach later tests.
    void TearDown() override { setPrintDialogRunner({}); }

    template <typename T = QWidget> T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit *field(const char *name) const { return child<QLineEdit>(name); }
    SheetMiniature *panel() const { return child<SheetMiniature>("Panel7"); }
    // The cross's centre: x from its vertical bar (shape1), y from its horizontal bar (shape2).
    QPoint cross() const { return QPoint(panel()->shape1().x(), panel()->shape2().y()); }
    // Where the miniature sits in its strip once laid out.
    int panelLeft() const
    {
        // Forces the layout to run so the miniature's position is current without showing the
        // page.
        panel()->parentWidget()->layout()->activate();
        return panel()->x();
    }
    void create(int n)
    {
        field("Edit13")->setText(QString::number(n));
        child<QToolButton>("SpeedButton3")->click();
        ASSERT_TRUE(page->raster().created());
    }
    // The page size of the single page of the printed PDF, in points.
    QSizeF pdfPageSize() const
    {
        QFile f(pdf);
        // An unreadable file gives an empty size, and so does a PDF with no MediaBox entry.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromLatin1(f.readAll());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(text);
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
};

TEST_F(PrintGroupFixture, FieldsStartWithTheSheetAndPlacement)
{
    // Default sheet 21 by 29.7 cm, placement 10.5 cm across and 10 cm down.
    EXPECT_EQ(field("LabeledEdit18")->text(), QStringLiteral("21"));
    EXPECT_EQ(field("LabeledEdit19")->text(), QStringLiteral("29.7"));
    EXPECT_EQ(field("LabeledEdit20")->text(), QStringLiteral("10.5"));
    EXPECT_EQ(field("LabeledEdit21")->text(), QStringLiteral("10"));
    EXPECT_FALSE(child<QCheckBox>("CheckBox16")->isChecked());
    // A 21 by 29.7 sheet gives a 69 by 97 miniature, centred in its 121-pixel strip: (121 − 69) /
    // 2 = 26.
    EXPECT_EQ(panel()->size(), QSize(69, 97));
    EXPECT_EQ(panelLeft(), (121 - 69) / 2);
    // 17-pixel cross centred on (34, 33).
    EXPECT_EQ(panel()->shape1(), QRect(34, 25, 1, 17));
    EXPECT_EQ(panel()->shape2(), QRect(26, 33, 17, 1));
}

TEST_F(PrintGroupFixture, SheetSizeShapesTheMiniatureAndKeepsThePlacementOnIt)
{
    field("LabeledEdit18")->setText(QStringLiteral("29.7"));
    field("LabeledEdit19")->setText(QStringLiteral("21"));
    // A landscape sheet turns the miniature to 97 by 69, centred at (121 − 97) / 2 = 12.
    EXPECT_EQ(panel()->size(), QSize(97, 69));
    EXPECT_EQ(panelLeft(), 12);
    EXPECT_DOUBLE_EQ(host.doc.sheetWidthCm, 29.7);

    // Narrower than the placement: the placement moves to the edge.
    field("LabeledEdit18")->setText(QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(host.doc.placeXCm, 8);
    EXPECT_EQ(field("LabeledEdit20")->text(), QStringLiteral("8"));

    // Below the lower limit: stored as 1 and shown so.
    field("LabeledEdit19")->setText(QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(host.doc.sheetHeightCm, 1);
    EXPECT_EQ(field("LabeledEdit19")->text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(host.doc.placeYCm, 1);
    EXPECT_EQ(host.doc.controls.labeledEdit(19), QStringLiteral("1"));
}

TEST_F(PrintGroupFixture, PlacementEditsMoveTheCross)
{
    // Negative placement is clamped to 0, and the sheet width is left as it was.
    field("LabeledEdit20")->setText(QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(host.doc.placeXCm, 0);
    EXPECT_EQ(field("LabeledEdit20")->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(host.doc.sheetWidthCm, 21);
    EXPECT_EQ(cross().x(), 0);

    field("LabeledEdit21")->setText(QStringLiteral("29.7"));
    // A placement at the full 29.7 cm height puts the cross at y 97, the miniature's full height.
    EXPECT_EQ(cross().y(), 97);

    // Not a number: no message box, the value stays and the field shows it again.
    field("LabeledEdit21")->setText(QStringLiteral("x"));
    EXPECT_TRUE(catcher.errors.empty());
    EXPECT_EQ(field("LabeledEdit21")->text(), QStringLiteral("29.7"));
    EXPECT_DOUBLE_EQ(host.doc.placeYCm, 29.7);

    // The arrows step by a tenth.
    child<UpDown>("UpDown37")->step(1);
    EXPECT_EQ(field("LabeledEdit20")->text(), QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(host.doc.placeXCm, 0.1);
}

TEST_F(PrintGroupFixture, ClickOnTheMiniatureSetsThePlacement)
{
    // The last pixel of the miniature, (68, 96), maps to the full 21 by 29.7 cm.
    QTest::mouseClick(panel(), Qt::LeftButton, Qt::NoModifier, QPoint(68, 96));
    EXPECT_DOUBLE_EQ(host.doc.placeXCm, 21);
    EXPECT_DOUBLE_EQ(host.doc.placeYCm, 29.7);
    EXPECT_EQ(field("LabeledEdit21")->text(), QStringLiteral("29.7"));

    // The right button places too. x 34 / 68 × 21 = 10.5. y 50 / 96 × 29.7 ≈ 15.47.
    QTest::mouseClick(panel(), Qt::RightButton, Qt::NoModifier, QPoint(34, 50));
    EXPECT_DOUBLE_EQ(host.doc.placeXCm, 10.5);
    EXPECT_DOUBLE_EQ(host.doc.placeYCm, 15.47);
    // 15.47 / 29.7 × 97 ≈ 50.5, so the cross is drawn at y 51, not at the 50 that was clicked.
    EXPECT_EQ(cross(), QPoint(34, 51));
}

TEST_F(PrintGroupFixture, PrintingNeedsARaster)
{
    // With no raster, printing shows the message and never opens the dialog.
    page->SpeedButton18Click();
    EXPECT_EQ(catcher.messages, std::vector<QString>{QStringLiteral("Создайте печать!")});
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintGroupFixture, CancelledDialogPrintsNothing)
{
    create(250);
    accept = false;
    page->SpeedButton18Click();
    // The dialog was offered once, but cancelling it wrote no PDF.
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintGroupFixture, PrintsOnASheetOfTheChosenSize)
{
    create(250);
    for (bool ex : {false, true}) {
        child<QCheckBox>("CheckBox16")->setChecked(ex);
        // The checkbox state is stored in the document's controls.
        EXPECT_EQ(host.doc.controls.checkBox[16], ex);
        // Removing the old PDF makes the existence check prove this round printed.
        QFile::remove(pdf);
        // When checked, the sheet is typed in landscape, 29.7 by 21.
        field("LabeledEdit18")->setText(ex ? QStringLiteral("29.7") : QStringLiteral("21"));
        field("LabeledEdit19")->setText(ex ? QStringLiteral("21") : QStringLiteral("29.7"));
        child<QToolButton>("SpeedButton18")->click();
        ASSERT_TRUE(QFile::exists(pdf)) << ex;
        EXPECT_TRUE(catcher.errors.empty());
        const QSizeF size = pdfPageSize();
        // 21 × 29.7 cm in points.
        const QSizeF expected = ex ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
        EXPECT_NEAR(size.width(), expected.width(), 1) << ex;
        EXPECT_NEAR(size.height(), expected.height(), 1) << ex;
    }
}

} // namespace
