// Undo and redo of the design without a window: every restored state is compared as a dump.
#include "document/documentdump.h"
#include "document/documenthistory.h"
#include "document/viewstate.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// A square ARGB32 picture of one colour; its byte size depends only on the side, which makes
// picture budgets easy to count.
QImage picture(int side, QRgb colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

struct DocumentHistoryTest : ::testing::Test {
    SealDocument doc;
    // Declared after doc, so doc is built first and the history starts from a finished design.
    // Members initialise in declaration order, whatever the order of the initialisers.
    DocumentHistory history{doc};
};

TEST_F(DocumentHistoryTest, UndoAndRedoRestoreEveryStateExactly)
{
    // dumps[i] is the JSON of the design after i recorded steps; dumps[0] is the start.
    std::vector<QByteArray> dumps{documentToJson(doc)};
    // A field edit, a shape change, a picture load, a text and a new seal.
    doc.ringLine(1).topIndentMm = 1.5;
    doc.controls.labeledEdit(1) = QStringLiteral("1.5");
    history.record(doc);
    dumps.push_back(documentToJson(doc));
    doc.shapeKind = ShapeKind::Ellipse;
    doc.semiAxisXMm = 25;
    history.record(doc);
    dumps.push_back(documentToJson(doc));
    doc.pictureBitmaps[0] = picture(40, qRgb(255, 0, 0));
    history.record(doc);
    dumps.push_back(documentToJson(doc));
    doc.topText.setPlainText(QStringLiteral("ОБЩЕСТВО"));
    history.record(doc);
    dumps.push_back(documentToJson(doc));
    // A whole new design replaces every field at once and is still a single recorded step.
    doc = SealDocument();
    history.record(doc);
    dumps.push_back(documentToJson(doc));
    ASSERT_EQ(history.undoCount(), 5);

    // The loop starts at size - 2 = 4 because the design is at the last state: the first undo must
    // land on the state before it.
    for (int i = int(dumps.size()) - 2; i >= 0; --i) {
        ASSERT_TRUE(history.undo(doc));
        EXPECT_EQ(documentToJson(doc), dumps[size_t(i)]) << "undo to state " << i;
    }
    // At the start, undo returns false and does not touch the design.
    EXPECT_FALSE(history.undo(doc));
    EXPECT_EQ(documentToJson(doc), dumps[0]) << "nothing to undo leaves the design alone";
    for (size_t i = 1; i < dumps.size(); ++i) {
        ASSERT_TRUE(history.redo(doc));
        EXPECT_EQ(documentToJson(doc), dumps[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(history.redo(doc));
    EXPECT_EQ(doc.pictureBitmaps[3], SealDocument().pictureBitmaps[3]);
}

TEST_F(DocumentHistoryTest, KeysTypedIntoOneFieldAreOneStep)
{
    const QByteArray start = documentToJson(doc);
    // The keys only identify fields; any two different values act as two different fields.
    const uintptr_t field = 17, otherField = 18;
    for (double v : {0.0, 0.3, 0.35}) {
        doc.ringMmPerPoint = v;
        // A record with the same key as the step just made merges into that step, so three values
        // typed into one field make one step.
        history.record(doc, field);
    }
    EXPECT_EQ(history.undoCount(), 1);
    doc.centreMmPerPoint = 1;
    history.record(doc, otherField);
    doc.ringMmPerPoint = 0.4;
    history.record(doc, field);
    // Key 17, then 18, then 17 again: returning to a field after another one starts a new step
    // instead of merging with the old one.
    EXPECT_EQ(history.undoCount(), 3) << "back in the first field is a new edit";
    // closeMerge ends the current merge, as leaving the field would, so the next record under the
    // same key starts step 4.
    history.closeMerge();
    doc.ringMmPerPoint = 0.45;
    history.record(doc, field);
    EXPECT_EQ(history.undoCount(), 4) << "leaving the field ends its step";

    history.undo(doc);
    history.undo(doc);
    history.undo(doc);
    // Three undos take back 0.45, then 0.4, then the other field's step, leaving the value at the
    // end of the merged first step.
    EXPECT_DOUBLE_EQ(doc.ringMmPerPoint, 0.35);
    history.undo(doc);
    EXPECT_EQ(documentToJson(doc), start);
}

TEST_F(DocumentHistoryTest, TypingBackToTheOldValueLeavesNoStep)
{
    doc.frameLine1Mm = 0.45;
    history.record(doc, 5);
    doc.frameLine1Mm = 0.4;
    history.record(doc, 5);
    // The merged step ends at the value it started from, so it is dropped entirely and the design
    // counts as unmodified.
    EXPECT_EQ(history.undoCount(), 0);
    EXPECT_FALSE(history.isModified());
}

TEST_F(DocumentHistoryTest, ANewChangeAfterUndoDropsTheRedoSteps)
{
    doc.sealSizeMm = 41;
    history.record(doc);
    doc.sealSizeMm = 42;
    history.record(doc);
    history.undo(doc);
    ASSERT_TRUE(history.canRedo());
    doc.sealSizeMm = 50;
    // Recording after an undo discards the redo steps; the next undo then goes back over the new
    // change to 41, skipping 42.
    history.record(doc);
    EXPECT_FALSE(history.canRedo());
    history.undo(doc);
    EXPECT_EQ(doc.sealSizeMm, 41);
}

TEST_F(DocumentHistoryTest, AnUnchangedReportIsNoStep)
{
    // record returns false when the design equals the last state, and it makes no step.
    EXPECT_FALSE(history.record(doc));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());
}

// Clicking into the other ring editor or moving the caret over bold text changes where the user
// is, not the seal.
TEST_F(DocumentHistoryTest, WhereTheUserIsIsNeitherAStepNorUndone)
{
    // Changes only view fields: the active line editor, the font size control and the bold button.
    auto moveView = [](SealDocument &d, uint8_t editor, const QString &size, bool bold) {
        d.activeLineEditor = editor;
        d.controls.fontSize = size;
        d.controls.boldButton = bold;
    };
    moveView(doc, 2, QStringLiteral("22"), true);
    // A change to these fields alone is no step and does not mark the design modified.
    EXPECT_FALSE(history.record(doc));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());

    const SealDocument before = doc;
    doc.sealSizeMm = 45;
    history.record(doc, 9);
    moveView(doc, 1, QStringLiteral("15"), false);
    // The view moved between two records with key 9; the step stays one and keeps merging.
    history.record(doc, 9);
    EXPECT_EQ(history.undoCount(), 1) << "the caret moving does not end or start a step";
    const SealDocument after = doc;

    moveView(doc, 2, QStringLiteral("30"), true);
    // The view is changed again before the undo, to show which view survives it.
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.sealSizeMm, before.sealSizeMm);
    EXPECT_EQ(doc.activeLineEditor, 2) << "the font controls still act on the editor that has the focus";
    EXPECT_EQ(doc.controls.fontSize, QStringLiteral("30"));
    // The restored design is the earlier design combined with the view in force now, as withViewOf
    // builds it; undo leaves the user's editor and font controls where they are.
    EXPECT_EQ(documentToJson(doc), documentToJson(withViewOf(before, doc)));
    EXPECT_FALSE(history.isModified());
    // Redo also keeps the current view, and the step is back on the undo list.
    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(documentToJson(doc), documentToJson(withViewOf(after, doc)));
    EXPECT_TRUE(history.canUndo());
}

// The preview's redraw writes back the contour length and the like: after an undo that must not
// look like a new edit, or redo would be lost.
TEST_F(DocumentHistoryTest, ARedrawIsNoStepAndUndoBringsBackItsDesignsResults)
{
    // Writes the values a redraw computes, contour length and ring line cursor, then records.
    auto redraw = [this](double contour) {
        doc.contourLength = contour;
        doc.ringLineCursor = 3;
        return history.record(doc);
    };
    // A redraw on an unchanged design changes only computed values, so record returns false.
    EXPECT_FALSE(redraw(100));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());
    doc.sealSizeMm = 30;
    history.record(doc);
    // This redraw makes no new step, yet the redo below brings back 80, so its values are kept
    // with the step it followed.
    redraw(80);
    ASSERT_EQ(history.undoCount(), 1);

    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(doc.sealSizeMm, 40);
    // Undo brings back the contour length the state had when it was reached, 100, not the 80 of
    // the later redraw.
    EXPECT_DOUBLE_EQ(doc.contourLength, 100) << "the values of the design undone to";
    // A change recorded after an undo drops the redo steps, so a redraw's values must not count as
    // a change.
    EXPECT_FALSE(redraw(101)) << "the redraw after the undo";
    EXPECT_TRUE(history.canRedo());
    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(doc.sealSizeMm, 30);
    EXPECT_DOUBLE_EQ(doc.contourLength, 80);
}

TEST_F(DocumentHistoryTest, ModifiedUntilSavedAndAgainAfterUndoingPastTheSave)
{
    doc.sealSizeMm = 41;
    history.record(doc);
    EXPECT_TRUE(history.isModified());
    // markSaved marks the current position as saved; from then on, modified means the position
    // differs from it.
    history.markSaved();
    EXPECT_FALSE(history.isModified());
    doc.sealSizeMm = 42;
    history.record(doc, 3);
    EXPECT_TRUE(history.isModified());
    history.undo(doc);
    EXPECT_FALSE(history.isModified()) << "back at the saved state";
    // A second undo goes behind the saved position, so the design is modified again; redo returns
    // to it.
    history.undo(doc);
    EXPECT_TRUE(history.isModified());
    history.redo(doc);
    EXPECT_FALSE(history.isModified());
    // reset starts the history over from doc, with no undo steps and nothing modified.
    history.reset(doc);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());
}

TEST(DocumentHistoryLimits, KeepsTheNewestStepsWithinTheStepCount)
{
    SealDocument doc;
    DocumentHistory history(doc, 100);
    for (int i = 1; i <= 150; ++i) {
        doc.sealSizeMm = 40 + i;
        history.record(doc);
    }
    EXPECT_EQ(history.undoCount(), 100);
    while (history.undo(doc)) {
    }
    // Sizes 41 to 190 were recorded. Keeping the newest 100 steps makes the step from 90 to 91 the
    // oldest, so undoing everything reaches 90.
    EXPECT_EQ(doc.sealSizeMm, 90) << "the oldest 50 steps are gone";
}

TEST(DocumentHistoryLimits, PicturesOnlyStepsHoldStayWithinTheBudget)
{
    SealDocument doc;
    const QImage sample = picture(100, qRgb(0, 0, 0));
    // A budget of five pictures of the sample's size.
    const int64_t budget = 5 * sample.sizeInBytes();
    DocumentHistory history(doc, 1000, budget);
    for (int i = 0; i < 20; ++i) {
        // Each step brings a new picture, so each step costs one picture's bytes.
        doc.subPicture = picture(100, qRgb(i, 0, 0));
        history.record(doc);
        // Older steps are dropped as needed, so after any record the held picture bytes stay
        // within the budget.
        EXPECT_LE(history.undoPictureBytes(), budget);
    }
    // At least five steps fit, but not all twenty.
    EXPECT_GE(history.undoCount(), 5);
    EXPECT_LT(history.undoCount(), 20);
    // Steps that change no picture cost no picture bytes: the shared ones are not counted.
    const int64_t before = history.undoPictureBytes();
    // Only the size changes; the picture is the one the previous state already holds.
    doc.sealSizeMm = 55;
    history.record(doc);
    EXPECT_EQ(history.undoPictureBytes(), before);
}

} // namespace

namespace {
// A seal-like raster: paper with noise of ink, so that packing it is not trivial.
QImage noisyRaster(int side, int seed)
{
    // Builds an RGB555 white raster with side * side / 8 pixel writes in shades of blue; the same
    // seed always gives the same image.
    QImage image(side, side, QImage::Format_RGB555);
    image.fill(Qt::white);
    uint32_t state = uint32_t(seed) * 2654435761u + 1;
    // Each round advances the state once. The pixel's x is the state modulo the side, its y the
    // state shifted right by 12 bits modulo the side, and its blue level the top byte. A pixel may
    // be written more than once.
    for (int i = 0; i < side * side / 8; ++i) {
        state = state * 1664525u + 1013904223u;
        image.setPixel(int(state % uint32_t(side)), int((state >> 12) % uint32_t(side)),
                       qRgb(0, 0, (state >> 24) & 0xFF));
    }
    return image;
}

bool sameBytes(const QImage &a, const QImage &b)
{
    // Compares the raw buffer, line padding included. At 97 pixels of 2 bytes, a line holds 194
    // bytes and is padded to 196, since QImage aligns lines to 32 bits.
    return a.format() == b.format() && a.size() == b.size() && a.sizeInBytes() == b.sizeInBytes() &&
           std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits());
}
} // namespace

// Field edits and raster edits are one list of steps: undo takes them back in the order they
// were made, and each raster comes back byte for byte.
TEST_F(DocumentHistoryTest, RasterEditsAreStepsInTheOrderOfFieldEdits)
{
    const QImage created = noisyRaster(97, 1), rotated = noisyRaster(97, 2);
    // Each raster step carries a name and a place, here an empty place; the first raster is itself
    // a step.
    ASSERT_TRUE(history.recordRaster(doc, created, {QStringLiteral("создание рисунка"), QString()}));
    doc.sealSizeMm = 42;
    ASSERT_TRUE(history.record(doc, 0, {QStringLiteral("размер печати"), QStringLiteral("Edit10")}));
    history.markSaved();
    // The key of the raster as it is before the rotation, to be compared after the undo.
    const void *createdKey = history.rasterKey();
    ASSERT_TRUE(history.recordRaster(doc, rotated, {QStringLiteral("поворот рисунка"), QStringLiteral("Image5")}));
    // Raster steps leave the saved state alone, so after markSaved the rotation still leaves the
    // design unmodified.
    EXPECT_FALSE(history.isModified()) << "the raster is not saved with the design";
    // Recording the raster that is already current makes no step, and record returns false.
    EXPECT_FALSE(history.recordRaster(doc, rotated, {})) << "the same raster again is no step";
    EXPECT_EQ(history.undoStep().name, QStringLiteral("поворот рисунка"));

    ASSERT_TRUE(history.undo(doc));
    // Undo makes the created raster current again under the same key it had before.
    EXPECT_EQ(history.rasterKey(), createdKey);
    EXPECT_TRUE(sameBytes(history.raster(), created));
    EXPECT_EQ(doc.sealSizeMm, 42);
    EXPECT_EQ(history.redoStep().name, QStringLiteral("поворот рисунка"));
    EXPECT_EQ(history.undoStep().where, QStringLiteral("Edit10"));
    // The field step comes off next, in the order the steps were made, and the raster stays the
    // created one.
    ASSERT_TRUE(history.undo(doc));
    EXPECT_NE(doc.sealSizeMm, 42);
    EXPECT_TRUE(sameBytes(history.raster(), created)) << "a field step leaves the raster";
    // Undoing the first step leaves no raster and nothing more to undo, and the next undo step's
    // name is empty.
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(history.raster().isNull()) << "before the first raster there was none";
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoStep().name, QString());

    // Three redos replay the raster, the field edit and the rotation.
    history.redo(doc);
    history.redo(doc);
    history.redo(doc);
    EXPECT_TRUE(sameBytes(history.raster(), rotated));
    EXPECT_EQ(doc.sealSizeMm, 42);
}

TEST(DocumentHistoryLimits, PackedRastersStayWithinTheBudget)
{
    SealDocument doc;
    // The budget is measured in packed bytes: room for four packed rasters.
    const int64_t packed = PackedPicture(noisyRaster(200, 0)).bytes();
    ASSERT_LT(packed, noisyRaster(200, 0).sizeInBytes()) << "a seal raster packs small";
    DocumentHistory history(doc, 1000, 4 * packed);
    for (int i = 0; i < 20; ++i) {
        history.recordRaster(doc, noisyRaster(200, i), {});
        // Raster steps cost their packed size, and older ones are dropped to stay within the
        // budget.
        EXPECT_LE(history.undoPictureBytes(), 4 * packed);
    }
    EXPECT_GE(history.undoCount(), 3);
    EXPECT_LT(history.undoCount(), 20);
    // A field step shares the raster: it costs nothing.
    const int64_t before = history.undoPictureBytes();
    // A field step keeps the current raster, so the held bytes do not change.
    doc.sealSizeMm = 55;
    history.record(doc);
    EXPECT_EQ(history.undoPictureBytes(), before);
}
