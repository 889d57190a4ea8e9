// Every design a file can hold is read, drawn, checked and exported within bounds, or refused at
// once with the part that is too much. Each case below ran for minutes (or took gigabytes)
// before its bound: the reading of long or much-formatted texts, the check of many, huge or
// piled-up letters.
#include "check/checkbudget.h"
#include "check/checkrules.h"
#include "check/designcheck.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "document/textbounds.h"
#include "output/sealexport.h"
#include "render/preview.h"
#include "text/rtfcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

QByteArray rtfDocument(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs30 " + body + "\\par}";
}

QByteArray lines(int count, const QByteArray &line)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += line + (i + 1 < count ? "\\par " : "");
    return body;
}

QByteArray alternating(int chars)
{
    QByteArray body;
    for (int i = 0; i < chars; ++i)
        body += i % 2 ? "{\\b a}" : "{\\i a}";
    return body;
}

struct RtfCase {
    const char *name;
    std::function<QByteArray()> body;
    const char *message; // empty: read
};

class RtfBounds : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfBounds, LongOrMuchFormattedTextsAreRefusedWhereTheyAreRead)
{
    QString error;
    const std::optional<RichText> text = readRtf(rtfDocument(GetParam().body()), &error);
    const QString expected = QString::fromUtf8(GetParam().message);
    if (expected.isEmpty()) {
        EXPECT_TRUE(text.has_value()) << error.toStdString();
        return;
    }
    EXPECT_FALSE(text.has_value());
    EXPECT_TRUE(error.contains(expected)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RtfBounds,
    ::testing::Values(
        RtfCase{"FiftyFullRings", [] { return lines(50, QByteArray(45, 'a')); }, ""},
        RtfCase{"LineOfTheBound", [] { return QByteArray(MaxRichTextLineChars, 'a'); }, ""},
        RtfCase{"FourteenMegabyteLine", [] { return QByteArray(14'000'000, 'a'); },
                "Слишком длинный текст в строке 1: больше 2000 знаков"},
        RtfCase{"ThirdLineTooLong",
                []() -> QByteArray { return lines(2, "a") + "\\par " + QByteArray(MaxRichTextLineChars + 1, 'a'); },
                "Слишком длинный текст в строке 3"},
        RtfCase{"ManyLinesTooMuchTogether", [] { return lines(6, QByteArray(1800, 'a')); },
                "Слишком длинный текст: больше 10000 знаков"},
        RtfCase{"MillionFormatGroups", [] { return alternating(1'000'000); }, "Слишком длинный текст в строке 1"},
        RtfCase{"FormatChangesInShortLines", [] { return lines(3, alternating(1400)); },
                "Слишком много смен оформления в тексте (строка 3): больше 4000"}),
    [](const ::testing::TestParamInfo<RtfCase> &info) { return std::string(info.param.name); });

// 50 ring lines of `chars` letters, both sides when both.
SealDocument rings(int count, int chars, double mmPerPoint, bool both, int widthPercent = 100)
{
    SealDocument doc;
    QString text;
    for (int n = 0; n < count; ++n) {
        for (int i = 0; i < chars; ++i)
            text += QChar(u'А' + (i * 7 + n) % 32);
        text += QLatin1Char('\n');
    }
    doc.topText.setPlainText(text);
    if (both)
        doc.bottomText.setPlainText(text);
    for (int n = 1; n <= count; ++n) {
        doc.ringLine(n).charWidthPercent = widthPercent;
        doc.ringLine(n).topIndentMm = 0.03;
        doc.ringLine(n).bottomIndentMm = 0.03;
    }
    doc.ringMmPerPoint = mmPerPoint;
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    return doc;
}

struct CheckCase {
    const char *name;
    std::function<SealDocument()> design;
    const char *message;
};

class CheckBudget : public ::testing::TestWithParam<CheckCase> {};

// Each design here took the check from 10 s to over a minute, or gigabytes, before it was
// refused; now it is refused before the letters are measured.
TEST_P(CheckBudget, TooMuchToCheckIsRefusedNamingThePart)
{
    const CheckResult r = checkDesign(GetParam().design(), rubberRules());
    EXPECT_FALSE(r.drawn);
    EXPECT_TRUE(r.problem.contains(QString::fromUtf8(GetParam().message))) << r.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Designs, CheckBudget,
    ::testing::Values(
        CheckCase{"FiftyRingsOfManyLetters", [] { return rings(50, 130, 0.006, true); },
                  "Слишком много знаков для проверки: 13000, допустимо не больше 12000"},
        CheckCase{"TextBeyondTheFileBounds",
                  [] {
                      SealDocument doc;
                      doc.topText.setPlainText(QStringLiteral("А\nБ\n") + QString(2500, u'В'));
                      return doc;
                  },
                  "текст «Верхние строки»: Слишком длинный текст в строке 3: 2500 знаков, больше допустимых 2000"},
        CheckCase{"RingsOfWidestLetters", [] { return rings(50, 40, 0.2, false, 999); },
                  "верхний текст: знаки слишком велики для проверки"},
        CheckCase{"RingsPiledOnEachOther", [] { return rings(50, 45, 0.03, true); },
                  "пар знаков налезают друг на друга"}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

// Real designs stay far inside the budget: fifty full rings on both sides, in letters small
// enough to fit (the templates are checked in full by the check's own tests).
TEST(CheckBudget, FiftyFullRingsAreWellInside)
{
    const SealDocument doc = rings(50, 45, 0.015, true);
    EXPECT_TRUE(checkGlyphCountProblem(doc).isEmpty());
    const int side = int(std::lround(doc.sealSizeMm * CheckPixelsPerMm));
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    RenderLog log;
    ASSERT_EQ(preview(doc, picture, false, {}, &log).result, PreviewResult::Drawn);
    EXPECT_GE(log.glyphs.size(), 4500u);
    EXPECT_TRUE(checkGlyphWorkProblem(log.glyphs, picture.size(), 10).isEmpty());
}

// A text typed or filled in beyond the bounds a file keeps is neither saved (the file would not
// load again) nor exported; the file on disk stays as it was.
TEST(TextBounds, TypedTextBeyondTheBoundsIsNeitherSavedNorExported)
{
    SealDocument doc;
    doc.centreText.setPlainText(QString(MaxRichTextLineChars + 1, u'Ж'));
    const QString problem = designTextProblem(doc);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("текст в центре: Слишком длинный текст в строке 1: 2001 знаков")))
        << problem.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    ASSERT_TRUE(saveParameterFile(SealDocument(), path));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    before.close();
    QString error;
    EXPECT_FALSE(saveParameterFile(doc, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Слишком длинный текст в строке 1"))) << error.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);

    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
        ExportOptions options;
        options.format = format;
        error.clear();
        EXPECT_TRUE(exportSeal(doc, QImage(), options, &error).isEmpty());
        EXPECT_TRUE(error.contains(QStringLiteral("текст в центре: Слишком длинный текст"))) << error.toStdString();
    }
}

} // namespace
