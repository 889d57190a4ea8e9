// The font lists and the font dialog: one entry per family however many foundries make it, a
// search field, the face drawn instead of one the system lacks, a sample that is never cut.
#include "document/sealdocument.h"
#include "widgets/fontcontrols.h"
#include "widgets/fontdialog.h"
#include "widgets/fontlists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

const QString Duplicated = QStringLiteral("Duplicated Sans");

// Liberation Sans renamed "Duplicated Sans" and marked with vendor id vendor (4 letters):
// fontconfig takes a face's foundry from that id, so two copies make a family Qt lists twice,
// as "Duplicated Sans [AAAA]" and "Duplicated Sans [BBBB]".
QByteArray renamedFace(const char *vendor)
{
    for (const char *path : {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                             "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray data = file.readAll();
        // Same length, so that no offset in the file moves.
        data.replace(QByteArray("Liberation"), QByteArray("Duplicated"));
        const QByteArray wide = QByteArray::fromRawData("\0L\0i\0b\0e\0r\0a\0t\0i\0o\0n", 20);
        data.replace(wide, QByteArray::fromRawData("\0D\0u\0p\0l\0i\0c\0a\0t\0e\0d", 20));
        const int tables = qFromBigEndian<quint16>(data.constData() + 4);
        for (int i = 0; i < tables; ++i) {
            const char *record = data.constData() + 12 + 16 * i;
            if (QByteArray(record, 4) == "OS/2")
                data.replace(int(qFromBigEndian<quint32>(record + 8)) + 58, 4, vendor, 4);
        }
        return data;
    }
    return {};
}

// Key presses for any text (QTest::keyClicks knows only Latin keys).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

struct FontDialogTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        for (const char *vendor : {"AAAA", "BBBB"})
            QFontDatabase::addApplicationFontFromData(renamedFace(vendor));
    }

    // The family names Qt itself lists for the duplicated face, one per foundry.
    static QStringList qtDuplicates() { return QFontDatabase::families().filter(Duplicated, Qt::CaseInsensitive); }

    static CharStyle styleIn(const QString &face)
    {
        CharStyle style;
        style.fontName = face;
        style.pointSize = 14;
        return style;
    }
};

TEST_F(FontDialogTest, FoundriesOfOneFamilyAreListedOnceAndTheDesignsNameStillWorks)
{
    const QStringList qtNames = qtDuplicates();
    ASSERT_EQ(qtNames.size(), 2) << "the fixture makes two foundries of one family: "
                                 << qtNames.join(u',').toStdString();
    ASSERT_TRUE(qtNames.front().endsWith(u']'));

    const QStringList families = installedFontFamilies();
    EXPECT_EQ(families.count(Duplicated), 1);
    EXPECT_TRUE(families.filter(QStringLiteral("[")).isEmpty())
        << families.filter(QStringLiteral("[")).join(u',').toStdString();
    EXPECT_EQ(families.count(QStringLiteral("Liberation Sans")), 1);

    // A design saved with a foundry's name opens on the merged entry, the system has that face,
    // and the name is kept as long as the user picks no other face.
    const QString saved = qtNames.back();
    FontDialog dialog(styleIn(saved));
    const auto *faces = dialog.findChild<QComboBox *>(QStringLiteral("FontFace"));
    EXPECT_EQ(itemsOf(faces).count(Duplicated), 1);
    EXPECT_EQ(faces->currentText(), Duplicated);
    EXPECT_TRUE(itemsOf(faces).filter(QStringLiteral("[")).isEmpty());
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("FontSubstitute"))->text().isEmpty());
    dialog.findChild<QCheckBox *>(QStringLiteral("FontBold"))->setChecked(true);
    EXPECT_EQ(dialog.style().fontName, saved);
    EXPECT_EQ(listedFamily(saved), Duplicated);
    EXPECT_TRUE(substitutionText(saved).isEmpty());
}

TEST_F(FontDialogTest, SearchNarrowsTheListAsOneTypes)
{
    FontDialog dialog(styleIn(QStringLiteral("Liberation Serif")));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("fontSearch"));
    auto *faces = dialog.findChild<QComboBox *>(QStringLiteral("FontFace"));
    ASSERT_NE(search, nullptr);
    const int all = faces->count();

    QTest::keyClicks(search, QStringLiteral("SERIF"));
    EXPECT_GT(faces->count(), 0);
    EXPECT_LT(faces->count(), all);
    for (const QString &face : itemsOf(faces))
        EXPECT_TRUE(face.contains(QStringLiteral("serif"), Qt::CaseInsensitive)) << face.toStdString();
    EXPECT_EQ(faces->currentText(), QStringLiteral("Liberation Serif")) << "the chosen face stays while it is listed";

    // The chosen face leaves the list: the first face found is chosen.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("dupl"));
    EXPECT_EQ(itemsOf(faces), QStringList{Duplicated});
    EXPECT_EQ(dialog.style().fontName, Duplicated);

    // Nothing found: the list is empty and the chosen face stays.
    QTest::keyClicks(search, QStringLiteral("zzz"));
    EXPECT_EQ(faces->count(), 0);
    EXPECT_EQ(dialog.style().fontName, Duplicated);

    search->clear();
    EXPECT_EQ(faces->count(), all);
    EXPECT_EQ(faces->currentText(), Duplicated);
}

TEST_F(FontDialogTest, SearchIgnoresTheCaseOfCyrillicNames)
{
    // A face the system lacks is listed under the design's name, which may be Russian.
    FontDialog dialog(styleIn(QStringLiteral("Печатный Шрифт")));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("fontSearch"));
    auto *faces = dialog.findChild<QComboBox *>(QStringLiteral("FontFace"));
    typeText(search, QStringLiteral("ПЕЧАТ"));
    EXPECT_EQ(itemsOf(faces), QStringList{QStringLiteral("Печатный Шрифт")});
    search->clear();
    typeText(search, QStringLiteral("шрифт"));
    EXPECT_EQ(itemsOf(faces), QStringList{QStringLiteral("Печатный Шрифт")});
}

TEST_F(FontDialogTest, AFaceTheSystemLacksNamesTheFaceDrawnInstead)
{
    struct Case {
        const char *face;
        const char *shown; // in the dialog and the font box's tool tip; empty: nothing
    };
    const Case cases[] = {
        {"Arial", "Arial → Liberation Sans"}, // the metric twin
        {"times new roman", "times new roman → Liberation Serif"},
        {"Liberation Sans", ""}, // installed
        {"liberation mono", ""}, // installed, other case
    };
    SealDocument doc;
    FontControls controls(RingFontControlNames, ringFontControlSlots(doc), doc, [] { return nullptr; });
    for (const Case &c : cases) {
        const QString face = QString::fromUtf8(c.face);
        const QString shown = QString::fromUtf8(c.shown);
        FontDialog dialog(styleIn(face));
        const auto *note = dialog.findChild<QLabel *>(QStringLiteral("FontSubstitute"));
        const auto *faces = dialog.findChild<QComboBox *>(QStringLiteral("FontFace"));
        doc.controls.fontName = face;
        controls.showDocument();
        if (shown.isEmpty()) {
            EXPECT_TRUE(note->text().isEmpty()) << c.face;
            EXPECT_FALSE(faces->toolTip().contains(u'→')) << c.face;
            EXPECT_FALSE(controls.fontNameBox()->toolTip().contains(u'→')) << c.face;
        } else {
            EXPECT_TRUE(note->text().contains(shown)) << note->text().toStdString();
            EXPECT_TRUE(faces->toolTip().contains(shown)) << faces->toolTip().toStdString();
            EXPECT_TRUE(controls.fontNameBox()->toolTip().contains(shown))
                << controls.fontNameBox()->toolTip().toStdString();
            EXPECT_EQ(faces->currentText(), face) << "the design's face stays chosen";
        }
    }

    // A face with no twin names whatever Qt draws in its place; typing it into the box says so.
    const QString unknown = QStringLiteral("No Such Face");
    const QString drawn = substituteFamily(unknown);
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_NE(drawn, unknown);
    controls.fontNameBox()->setFocus();
    controls.fontNameBox()->lineEdit()->clear();
    QTest::keyClicks(controls.fontNameBox()->lineEdit(), unknown);
    EXPECT_TRUE(controls.fontNameBox()->toolTip().contains(unknown + QStringLiteral(" → ") + drawn));
}

TEST_F(FontDialogTest, TheSampleLineIsNeverCut)
{
    // Wide faces, bold and italic: the whole line fits inside the box, with its margin free.
    for (const char *face : {"Liberation Mono", "Liberation Sans", "DejaVu Sans"}) {
        CharStyle style = styleIn(QString::fromLatin1(face));
        style.bold = true;
        style.italic = true;
        FontDialog dialog(style);
        const QImage sample = dialog.sample();
        int left = sample.width(), right = -1;
        for (int y = 0; y < sample.height(); ++y) {
            for (int x = 0; x < sample.width(); ++x) {
                if (sample.pixelColor(x, y) != QColor(Qt::white)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, 0) << face;
        EXPECT_LT(right, sample.width() - 4) << face << ": the line runs into the right edge";
        EXPECT_GE(left, 4) << face;
        EXPECT_GT(right - left, sample.width() / 2) << face << ": the line uses the box";
    }
}

} // namespace
