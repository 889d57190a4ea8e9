// Stored numbers outside their ranges: a design holding one is refused with the field's name,
// the value and the range, or, where the program's own files may hold it, loads with the value
// brought into range and a warning. What the program writes always loads without a word.
#include "document/fieldranges.h"
#include "document/parameterfile.h"
#include "document/parameterwalk.h"
#include "fixtures.h"
#include "templates/sealtemplates.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace velunor;
using namespace velunor::test;

namespace {

// NaN and the infinities cannot be brought into any range, and the messages below write them as
// words and infinity signs, not digits.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One out-of-range stored value: set writes it into a default document, and message is the exact
// error when the value is refused or the single warning when it is corrected. loaded checks the
// value that a corrected file ends up with and is called only when corrected is true.
struct RangeCase {
    const char *what;
    std::function<void(SealDocument &)> set;
    QString message; // the whole message, refused or corrected
    bool corrected = false;
    std::function<bool(const SealDocument &)> loaded = nullptr; // for a corrected value
};

// Shared by the width and height percentages; the offset percentage has a range of its own.
const QString Pct = QStringLiteral("от 1 до 999 %");

std::vector<RangeCase> rangeCases()
{
    // Refused cases come first and the four corrected ones last. Each corrected value is taken as
    // the nearer bound: 0 becomes 1 cm, 5000 becomes 1000 cm, 0 corners become 3 and 996 become
    // 100.
    return {
        {"ring width far above", [](SealDocument &d) { d.ringLine(3).charWidthPercent = 100000; },
         QStringLiteral("ширина символов в строке 3: 100000 % вне допустимых пределов: ") + Pct},
        {"ring width one above", [](SealDocument &d) { d.ringLine(1).charWidthPercent = 1000; },
         QStringLiteral("ширина символов в строке 1: 1000 % вне допустимых пределов: ") + Pct},
        {"ring height zero", [](SealDocument &d) { d.ringLine(50).charHeightPercent = 0; },
         QStringLiteral("высота символов в строке 50: 0 % вне допустимых пределов: ") + Pct},
        {"underline NaN", [](SealDocument &d) { d.ringLine(2).underlineThicknessMm = NaN; },
         QStringLiteral("толщина линии подчёркивания строки 2: не число (NaN) вне допустимых пределов: от 0 до "
                        "1000 мм")},
        {"underline count of INT32_MAX",
         [](SealDocument &d) { d.ringLine(4).underlinePictureCount = std::numeric_limits<int32_t>::max(); },
         QStringLiteral("кол-во рисунков линии подчёркивания строки 4: 2147483647 вне допустимых пределов: от 1 "
                        "до 999")},
        {"indent +Inf", [](SealDocument &d) { d.ringLine(5).topIndentMm = Inf; },
         QStringLiteral("отступ сверху строки 5: +∞ мм вне допустимых пределов: от -1000 до 1000 мм")},
        {"indent -Inf", [](SealDocument &d) { d.ringLine(5).bottomIndentMm = -Inf; },
         QStringLiteral("отступ снизу строки 5: −∞ мм вне допустимых пределов: от -1000 до 1000 мм")},
        {"ring offset", [](SealDocument &d) { d.ringLine(6).offsetPercent = -5000; },
         QStringLiteral("смещение строки 6: -5000 % вне допустимых пределов: от -1000 до 1000 %")},
        {"seal size zero", [](SealDocument &d) { d.sealSizeMm = 0; },
         QStringLiteral("размер печати: 0 мм вне допустимых пределов: от 1 до 1000 мм")},
        {"seal size negative", [](SealDocument &d) { d.sealSizeMm = -40; },
         QStringLiteral("размер печати: -40 мм вне допустимых пределов: от 1 до 1000 мм")},
        {"seal size 1e9", [](SealDocument &d) { d.sealSizeMm = 1'000'000'000; },
         QStringLiteral("размер печати: 1000000000 мм вне допустимых пределов: от 1 до 1000 мм")},
        {"centre size per point", [](SealDocument &d) { d.centreMmPerPoint = -1e300; },
         QStringLiteral("мм на пт текста в центре: -1e+300 мм вне допустимых пределов: от 0.001 до 100 мм")},
        {"ring size per point zero", [](SealDocument &d) { d.ringMmPerPoint = 0; },
         QStringLiteral("мм на пт строк: 0 мм вне допустимых пределов: от 0.001 до 100 мм")},
        {"centre width", [](SealDocument &d) { d.centreCharWidthPercent = -1; },
         QStringLiteral("ширина символов в центре: -1 % вне допустимых пределов: ") + Pct},
        {"frame line negative", [](SealDocument &d) { d.frameLine1Mm = -0.5; },
         QStringLiteral("толщина линии 1 рамки: -0.5 мм вне допустимых пределов: от 0 до 1000 мм")},
        {"radius NaN", [](SealDocument &d) { d.radiusMm = NaN; },
         QStringLiteral("радиус контура: не число (NaN) вне допустимых пределов: от 0 до 1000 мм")},
        {"ellipse ten kilometres wide", [](SealDocument &d) { d.semiAxisXMm = 1e7; },
         QStringLiteral("радиус X контура: 10000000 мм вне допустимых пределов: от 0 до 1000 мм")},
        {"picture blown up", [](SealDocument &d) { d.pictureWidthPercent[1] = 4004; },
         QStringLiteral("ширина рисунка 2 в центре: 4004 % вне допустимых пределов: ") + Pct},
        {"picture offset", [](SealDocument &d) { d.pictureOffsetYMm[4] = 1e6; },
         QStringLiteral("смещение по Y рисунка 5 в центре: 1000000 мм вне допустимых пределов: от -1000 до 1000 мм")},
        {"frame of no pictures", [](SealDocument &d) { d.pictureFrameCount = 0; },
         QStringLiteral("кол-во рисунков рамки: 0 вне допустимых пределов: от 1 до 1000")},
        {"placement", [](SealDocument &d) { d.placeXCm = -3; },
         QStringLiteral("размещение по X: -3 см вне допустимых пределов: от 0 до 1000 см")},
        {"sheet NaN is refused though sheet sizes are corrected", [](SealDocument &d) { d.sheetHeightCm = NaN; },
         QStringLiteral("высота листа: не число (NaN) вне допустимых пределов: от 1 до 1000 см")},
        {"outline segment NaN",
         [](SealDocument &d) {
             // A polyline of three nodes whose last node, index 2, holds a NaN coordinate; the
             // message names segment 2, the same index.
             d.shapeKind = ShapeKind::Polyline;
             d.outlineNodeCount = 3;
             d.outlineNodes[2].y2Mm = NaN;
         },
         QStringLiteral("отрезок контура 2: координата не число (NaN)")},

        {"sheet narrower than printing takes", [](SealDocument &d) { d.sheetWidthCm = 0; },
         QStringLiteral("ширина листа: 0 см вне допустимых пределов: от 1 до 1000 см, взято 1 см"), true,
         [](const SealDocument &d) { return d.sheetWidthCm == 1; }},
        {"sheet higher than any", [](SealDocument &d) { d.sheetHeightCm = 5000; },
         QStringLiteral("высота листа: 5000 см вне допустимых пределов: от 1 до 1000 см, взято 1000 см"), true,
         [](const SealDocument &d) { return d.sheetHeightCm == 1000; }},
        {"polygon of no corners",
         [](SealDocument &d) {
             // Corners are ranged only for a regular polygon, so the shape kind is set as well; a
             // later test loads a polyline with 0 corners unchanged.
             d.shapeKind = ShapeKind::RegularPolygon;
             d.polygonCorners = 0;
         },
         QStringLiteral("кол-во углов: 0 вне допустимых пределов: от 3 до 100, взято 3"), true,
         [](const SealDocument &d) { return d.polygonCorners == 3; }},
        {"polygon of too many corners",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::RegularPolygon;
             d.polygonCorners = 996;
         },
         QStringLiteral("кол-во углов: 996 вне допустимых пределов: от 3 до 100, взято 100"), true,
         [](const SealDocument &d) { return d.polygonCorners == 100; }},
    };
}

} // namespace

TEST(FieldRanges, EachKindOfImpossibleValueIsRefusedOrCorrectedWithItsMessage)
{
    // The current default locale is kept so it can be restored after all cases.
    const QLocale was = QLocale();
    QLocale::setDefault(QLocale::c()); // the decimal point of the expected messages
    for (const RangeCase &c : rangeCases()) {
        SCOPED_TRACE(c.what);
        SealDocument stored;
        c.set(stored);
        // Writing does not check ranges: the out-of-range value must reach the file so the reader
        // can judge it.
        const QByteArray file = writeParameters(stored);
        ASSERT_FALSE(file.isEmpty());

        // Loading into the distinctive fixture rather than a new seal makes any partial change by
        // a refused read visible.
        SealDocument doc = distinctiveDocument();
        QString error;
        QStringList warnings;
        const bool loaded = readParameters(file, doc, &error, &warnings);
        if (c.corrected) {
            ASSERT_TRUE(loaded) << error.toStdString();
            // Exactly one warning, equal to the message, with no file name because the bytes came
            // from memory.
            EXPECT_EQ(warnings, QStringList{c.message});
            EXPECT_TRUE(c.loaded(doc));
        } else {
            EXPECT_FALSE(loaded);
            // The error is the bare field message; readParameters adds no file name or prefix,
            // unlike loadParameterFile further down.
            EXPECT_EQ(error, c.message);
            EXPECT_TRUE(warnings.isEmpty());
            EXPECT_TRUE(doc == distinctiveDocument()) << "a refused file changes nothing";
        }

        // A tool that looks into the file gets it as stored, the value named.
        SealDocument asStored;
        warnings.clear();
        // RangeCheck::Report loads even values that would be refused, keeping each as stored and
        // only naming it in a warning.
        ASSERT_TRUE(readParameters(file, asStored, &error, &warnings, RangeCheck::Report)) << error.toStdString();
        EXPECT_EQ(warnings, QStringList{c.message});
        // Writing the loaded document gives the same bytes, so Report mode neither clamps
        // corrected values nor drops refused ones.
        EXPECT_EQ(writeParameters(asStored), file);
    }
    // Restores the locale saved before the loop.
    QLocale::setDefault(was);
}

TEST(FieldRanges, TheBoundsThemselvesLoadWithoutAWord)
{
    // Every value below sits exactly on a lower or upper bound, and none may draw a warning or
    // change on load.
    SealDocument d;
    d.sealSizeMm = 1000;
    d.ringLine(1).charWidthPercent = 999;
    d.ringLine(2).charWidthPercent = 1;
    d.ringLine(3).topIndentMm = -1000;
    d.ringLine(4).offsetPercent = 1000;
    d.centreMmPerPoint = 0.001;
    d.frameGapMm = 0;
    d.pictureFrameCount = 1000;
    d.sheetWidthCm = 1;
    d.shapeKind = ShapeKind::RegularPolygon;
    // The upper corner bound, with the shape kind set so that the corner range applies.
    d.polygonCorners = 100;
    SealDocument loaded;
    QString error;
    QStringList warnings;
    ASSERT_TRUE(readParameters(writeParameters(d), loaded, &error, &warnings)) << error.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    // Equality shows that nothing was clamped on load.
    EXPECT_TRUE(loaded == d);
}

TEST(FieldRanges, CornerCountOfAnOutlineThatIsNoPolygonIsLeftAsTheWindowWroteIt)
{
    // For a polyline the number field under the outline holds the selected segment, and the
    // window stores it where a polygon keeps its corners.
    SealDocument d;
    d.shapeKind = ShapeKind::Polyline;
    d.polygonCorners = 0;
    SealDocument loaded;
    QStringList warnings;
    ASSERT_TRUE(readParameters(writeParameters(d), loaded, nullptr, &warnings));
    EXPECT_TRUE(warnings.isEmpty());
    // Zero is kept even though it lies below the polygon range of 3 to 100.
    EXPECT_EQ(loaded.polygonCorners, 0);
}

TEST(FieldRanges, SeveralRefusedNumbersAreCountedAndTheFileIsNamed)
{
    SealDocument d;
    // Three refused values at once: the error names one in full and counts the other two.
    d.sealSizeMm = 0;
    d.frameLine2Mm = NaN;
    d.ringLine(7).charHeightPercent = 5000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.v80"));
    ASSERT_TRUE(saveParameterFile(d, path));
    SealDocument doc = distinctiveDocument();
    QString error;
    EXPECT_FALSE(loadParameterFile(path, doc, &error));
    // The value named is the ring line height, although the seal size was set first.
    EXPECT_TRUE(error.startsWith(QStringLiteral("В файле «bad.v80» недопустимое число: высота символов в строке 7: "
                                                "5000 % вне допустимых пределов")))
        << error.toStdString();
    // The count leaves out the named value, so three bad numbers give 2 here.
    EXPECT_TRUE(error.endsWith(QStringLiteral(" (и ещё чисел вне пределов: 2)."))) << error.toStdString();
    EXPECT_TRUE(doc == distinctiveDocument());

    // The same path is reused for a value that can be corrected.
    d = SealDocument();
    d.sheetWidthCm = 0.25;
    ASSERT_TRUE(saveParameterFile(d, path));
    QStringList warnings;
    // doc still holds the distinctive fixture from the refused load; this load succeeds and sets
    // the corrected width.
    ASSERT_TRUE(loadParameterFile(path, doc, &error, &warnings)) << error.toStdString();
    ASSERT_EQ(warnings.size(), 1);
    // A correction warning starts with the file's base name and a colon.
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Файл «bad.v80»: ширина листа: "))) << warnings[0].toStdString();
    // 0.25 cm is below the 1 cm lower bound and is taken as 1.
    EXPECT_EQ(doc.sheetWidthCm, 1);
}

TEST(FieldRanges, EveryTemplateTheNewSealAndTheFixtureLoadWithoutAWord)
{
    std::vector<std::pair<QString, SealDocument>> designs{{QStringLiteral("new seal"), SealDocument()},
                                                          {QStringLiteral("distinctive"), distinctiveDocument()}};
    // Every built-in template is built by name, and a name that fails to build fails the test.
    for (const SealTemplate &t : sealTemplates()) {
        const std::optional<SealDocument> doc = buildTemplate(t.name);
        ASSERT_TRUE(doc.has_value()) << t.name.toStdString();
        designs.emplace_back(t.name, *doc);
    }
    // More than the two fixed designs, so at least one template was checked.
    ASSERT_GT(designs.size(), 2u);
    for (const auto &[name, design] : designs) {
        SCOPED_TRACE(name.toStdString());
        SealDocument loaded;
        QString error;
        QStringList warnings;
        // Any warning here would mean the program writes a value its own reader has to correct.
        ASSERT_TRUE(readParameters(writeParameters(design), loaded, &error, &warnings)) << error.toStdString();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {
// Every numeric field name the walk visits, ring-line members as the table spells them.
struct NumberNames {
    // Names are stored without an index, so pictureWidthPercent[1] and [4] both record
    // pictureWidthPercent, the form in which range rows are looked up.
    QSet<QString> names;
    void add(FieldName f) { names.insert(QString::fromUtf8(f.name)); }
    void section(const QString &) {}
    // Every kind but i32 and f64 is ignored, stepper and u32 included, so a range row for such a
    // field is not found and fails the test below.
    template <class... A> void outline(FieldName, A &&...) {}
    template <class... A> void picture(FieldName, A &&...) {}
    template <class... A> void richText(FieldName, A &&...) {}
    template <class... A> void text(FieldName, A &&...) {}
    template <class... A> void flag(FieldName, A &&...) {}
    template <class... A> void raw8(FieldName, A &&...) {}
    template <class... A> void byteIn4(FieldName, A &&...) {}
    template <class... A> void colour(FieldName, A &&...) {}
    template <class... A> void u32(FieldName, A &&...) {}
    template <class... A> void stepper(FieldName, A &&...) {}
    void i32(FieldName f, const int32_t &) { add(f); }
    void f64(FieldName f, const double &) { add(f); }
    // A ring line arrives whole, so its numeric members are added under fixed names with a
    // ringLines. prefix; a range row for a member missing from this list would fail the test
    // below.
    void ringLine(FieldName, const RingLineParams &)
    {
        for (const char *m : {"underlineThicknessMm", "underlinePictureCount", "charWidthPercent", "charHeightPercent",
                              "topIndentMm", "bottomIndentMm", "offsetPercent"})
            names.insert(QStringLiteral("ringLines.") + QLatin1String(m));
    }
};
} // namespace

TEST(FieldRanges, EveryRowNamesANumberTheFileStores)
{
    // A misspelt row would check nothing without a word.
    NumberNames walk;
    // Only the names visited are used here, not the values.
    const SealDocument d;
    walkParameters(walk, d);
    for (const StoredRange &row : storedRanges()) {
        SCOPED_TRACE(row.field);
        EXPECT_TRUE(walk.names.contains(QString::fromUtf8(row.field)));
        // storedRange finds a row by field name, so getting back this very row means no earlier
        // row claims the same field.
        EXPECT_EQ(storedRange(row.field), &row) << "one row per field";
        // Strictly less, so every range admits more than one value.
        EXPECT_LT(row.range.minimum, row.range.maximum);
    }
}
