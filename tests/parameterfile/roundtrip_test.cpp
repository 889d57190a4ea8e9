#include "document/documentdump.h"
#include "document/parameterfile.h"
#include "filebytes.h"
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

TEST(ParameterRoundTrip, SaveThenLoadRestoresEveryStoredField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    const SealDocument original = distinctiveDocument();
    QString error;
    ASSERT_TRUE(saveParameterFile(original, path, &error)) << error.toStdString();

    SealDocument loaded;
    ASSERT_TRUE(loadParameterFile(path, loaded, &error)) << error.toStdString();
    // The JSON shows which field differs; the comparison also covers pixels and palettes.
    EXPECT_EQ(documentToJson(loaded).toStdString(), documentToJson(original).toStdString());
    EXPECT_TRUE(loaded == original);
    for (int s = 0; s < PictureSlotCount; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(loaded.pictureBitmaps[size_t(s)].colorTable(), original.pictureBitmaps[size_t(s)].colorTable());
        EXPECT_EQ(loaded.pictureBitmaps[size_t(s)].format(), original.pictureBitmaps[size_t(s)].format());
    }

    // Writing the loaded design again gives the same bytes.
    EXPECT_EQ(writeParameters(loaded), test::fileBytes(path));
}

TEST(ParameterRoundTrip, InkMasksKeepOneBitPixelsAndPaletteOrder)
{
    SealDocument doc;
    const QImage emblem = doc.pictureBitmaps[0];
    ASSERT_EQ(emblem.format(), QImage::Format_Mono);
    SealDocument loaded = distinctiveDocument();
    ASSERT_TRUE(readParameters(writeParameters(doc), loaded));
    for (const QImage &img : loaded.pictureBitmaps) {
        EXPECT_EQ(img.format(), QImage::Format_Mono);
        EXPECT_EQ(img.colorTable(), emblem.colorTable());
        EXPECT_EQ(img, emblem);
    }
    EXPECT_EQ(loaded.underlineBitmap(7), doc.underlineBitmap(7));
}

TEST(ParameterRoundTrip, LoadKeepsStateTheFileDoesNotStore)
{
    SealDocument target;
    target.subPictureOffsetXMm = 3.5;
    target.controls.checkBox[18] = true;
    target.controls.trackBar[5] = 150;
    target.controls.comboBox2 = QStringLiteral("Заливка");
    target.controls.upDown[1] = 9;
    target.framePicture = QImage(3, 3, QImage::Format_Mono);

    const SealDocument source = distinctiveDocument();
    ASSERT_TRUE(readParameters(writeParameters(source), target));
    EXPECT_EQ(target.subPictureOffsetXMm, 3.5);
    EXPECT_TRUE(target.controls.checkBox[18]);
    EXPECT_EQ(target.controls.trackBar[5], 150);
    EXPECT_EQ(target.controls.comboBox2, QStringLiteral("Заливка"));
    EXPECT_EQ(target.controls.upDown[1], 9);
    EXPECT_EQ(target.framePicture.size(), QSize(3, 3));
    EXPECT_EQ(target.controls.labeledEdit(3), source.controls.labeledEdit(3));
}

TEST(ParameterRoundTrip, ControlTextsAreStoredAsTheFileCanHoldThem)
{
    struct Case {
        const char *name;
        QString stored;
        QString readBack;
    };
    const QString long300 = QString(300, QChar(u'Ж'));
    const Case cases[] = {
        {"cyrillic and cp1251 punctuation", QStringLiteral("Ёлка № 5 — «да» €"), QStringLiteral("Ёлка № 5 — «да» €")},
        {"characters outside cp1251 become ?", QStringLiteral("中a😀b"), QStringLiteral("?a?b")},
        {"255 characters kept", QString(255, QChar(u'я')), QString(255, QChar(u'я'))},
        {"longer texts keep their first 255", long300, long300.left(255)},
        {"empty", QString(), QString()},
        // The typed fields decide the values, so a text with a foreign decimal separator is
        // simply kept.
        {"other decimal separator", QStringLiteral("0,4"), QStringLiteral("0,4")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SealDocument doc;
        doc.controls.edit(1) = c.stored;
        doc.frameLine1Mm = 0.4;
        doc.controls.labeledEdit(21) = c.stored;
        SealDocument loaded;
        ASSERT_TRUE(readParameters(writeParameters(doc), loaded));
        EXPECT_EQ(loaded.controls.edit(1), c.readBack);
        EXPECT_EQ(loaded.controls.labeledEdit(21), c.readBack);
        EXPECT_EQ(loaded.frameLine1Mm, 0.4);
    }
}

TEST(ParameterRoundTrip, SteppersStoreTheirSixteenBitPosition)
{
    SealDocument doc;
    doc.controls.upDown[22] = 2800;
    doc.controls.upDown[39] = -360;
    doc.controls.upDown[40] = 32767;
    doc.controls.upDown[41] = -32768;
    SealDocument loaded;
    ASSERT_TRUE(readParameters(writeParameters(doc), loaded));
    EXPECT_EQ(loaded.controls.upDown[22], 2800);
    EXPECT_EQ(loaded.controls.upDown[39], -360);
    EXPECT_EQ(loaded.controls.upDown[40], 32767);
    EXPECT_EQ(loaded.controls.upDown[41], -32768);
}

TEST(ParameterFileName, ExtensionIsAddedUnlessTheNameContainsIt)
{
    struct Case {
        const char *given;
        const char *used;
    };
    const Case cases[] = {
        {"seal", "seal.v80"},           {"seal.v80", "seal.v80"},         {"seal.V80", "seal.V80.v80"},
        {"old.v80.bak", "old.v80.bak"}, {"dir.v80/seal", "dir.v80/seal"}, {"C:/печати/круг", "C:/печати/круг.v80"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withParameterExtension(QString::fromUtf8(c.given)), QString::fromUtf8(c.used)) << c.given;
}

TEST(ParameterSave, FailureLeavesThePreviousFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    ASSERT_TRUE(saveParameterFile(SealDocument(), path));
    const QByteArray before = test::fileBytes(path);

    struct Case {
        const char *name;
        void (*spoil)(SealDocument &);
        const char *messagePart;
    };
    const Case cases[] = {
        {"outline count above the table", [](SealDocument &d) { d.outlineNodeCount = 997; }, "997"},
        {"negative outline count", [](SealDocument &d) { d.outlineNodeCount = -1; }, "-1"},
        {"picture larger than a blob",
         [](SealDocument &d) { d.pictureBitmaps[2] = QImage(2600, 2000, QImage::Format_RGB32); }, "рисунок 3 в центре"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SealDocument doc = distinctiveDocument();
        c.spoil(doc);
        QString error;
        EXPECT_FALSE(saveParameterFile(doc, path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("seal.v80"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.messagePart))) << error.toStdString();
        EXPECT_EQ(test::fileBytes(path), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("seal.v80")});
}

TEST(ParameterSave, UnwritablePathGivesAMessage)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(saveParameterFile(SealDocument(), dir.filePath(QStringLiteral("missing/seal.v80")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("«seal.v80»"))) << error.toStdString();
}
