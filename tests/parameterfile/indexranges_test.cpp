// Stored indices and kinds outside their range: the file loads, and every such value arrives in
// range, so the panels and the renderer never index past an array with it.
#include "document/parameterfile.h"
#include "fixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// Tail offsets of the 18 four-byte fields and of the ring-line records.
constexpr qsizetype FourByteFields = 3895;
constexpr qsizetype RingLineRecords = 295;

// For example, number 3 (the shape kind) lands at tailStart + 3895 + 8 = tailStart + 3903, the
// offset the layout test checks for shapeKind.
qsizetype fieldAt(const FileSections &s, int number) // 1-based, as the layout lists them
{
    return s.tailStart + FourByteFields + 4 * (number - 1);
}

qsizetype ringLineAt(const FileSections &s, int line, int offset)
{
    return s.tailStart + RingLineRecords + RingLineParams::ByteSize * (line - 1) + offset;
}

// One case: write patches a copy of a clean file in place, read picks the loaded value out as an
// int, and expected is what that value must become.
struct StoredValue {
    const char *name;
    std::function<void(QByteArray &file, const FileSections &s)> write;
    std::function<int(const SealDocument &doc)> read;
    int expected;
};

} // namespace

TEST(StoredIndexRanges, ValuesOutsideTheirRangeLoadInRange)
{
    // splitFile of the default file supplies tailStart, so every patch position is relative to the
    // real tail.
    const QByteArray good = writeParameters(SealDocument());
    const FileSections s = splitFile(good);
    ASSERT_TRUE(s.ok);
    // Each helper returns a writer that captures its position and value, so the case table can be
    // built before any file is copied.
    auto field = [](int number, uint32_t v) {
        return [number, v](QByteArray &f, const FileSections &s) { putU32(f, fieldAt(s, number), v); };
    };
    auto lineByte = [](int line, int offset, uint8_t v) {
        return [line, offset, v](QByteArray &f, const FileSections &s) { f[ringLineAt(s, line, offset)] = char(v); };
    };
    auto lineInt = [](int line, int offset, uint32_t v) {
        return [line, offset, v](QByteArray &f, const FileSections &s) { putU32(f, ringLineAt(s, line, offset), v); };
    };
    // Each reader casts to int, so one StoredValue type serves enums, bytes and counts alike.
    auto ringLine = [](const SealDocument &d) { return int(d.currentRingLine); };
    auto slot = [](const SealDocument &d) { return int(d.currentPictureSlot); };
    auto kind = [](const SealDocument &d) { return int(d.shapeKind); };
    auto editor = [](const SealDocument &d) { return int(d.activeLineEditor); };
    auto cursor = [](const SealDocument &d) { return int(d.ringLineCursor); };
    auto star7 = [](const SealDocument &d) { return int(d.ringLine(7).starKind); };
    auto position9 = [](const SealDocument &d) { return int(d.ringLine(9).linePosition); };

    // uint32_t(-7) is stored as the four bytes of 0xFFFFFFF9 and is read as a negative slot, so it
    // goes to 1. The slot bound 5 holds for 0x7FFFFFFF as well.
    const StoredValue cases[] = {
        {"current ring line 0", field(2, 0), ringLine, 1},
        {"current ring line 51", field(2, 51), ringLine, 50},
        {"current ring line 255", field(2, 255), ringLine, 50},
        {"current ring line 50 stays", field(2, 50), ringLine, 50},
        {"picture slot 0", field(16, 0), slot, 1},
        {"picture slot 6", field(16, 6), slot, 5},
        {"picture slot negative", field(16, uint32_t(-7)), slot, 1},
        {"picture slot huge", field(16, 0x7FFFFFFF), slot, 5},
        {"picture slot 5 stays", field(16, 5), slot, 5},
        {"shape kind 0", field(3, 0), kind, ShapeKind::Circle},
        {"shape kind 6", field(3, 6), kind, ShapeKind::Circle},
        {"shape kind 255", field(3, 255), kind, ShapeKind::Circle},
        {"shape kind rectangle stays", field(3, ShapeKind::Rectangle), kind, ShapeKind::Rectangle},
        {"active editor 0", field(4, 0), editor, 1},
        {"active editor 3", field(4, 3), editor, 1},
        {"active editor 2 stays", field(4, 2), editor, 2},
        {"ring line cursor 200", field(1, 200), cursor, 50},
        {"star kind 0", lineByte(7, 0, 0), star7, 1},
        {"star kind 18", lineByte(7, 0, 18), star7, 1},
        {"star kind 17 stays", lineByte(7, 0, 17), star7, 17},
        {"line position negative", lineInt(9, 32, uint32_t(-1)), position9, 0},
        {"line position 3", lineInt(9, 32, 3), position9, 0},
        {"line position 2 stays", lineInt(9, 32, 2), position9, 2},
    };
    for (const StoredValue &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the clean file, so one patch never leaks into the
        // next.
        QByteArray file = good;
        c.write(file, s);
        SealDocument doc;
        QString error;
        // A value out of range must never make the load fail; only the value is brought into
        // range.
        ASSERT_TRUE(readParameters(file, doc, &error)) << error.toStdString();
        EXPECT_EQ(c.read(doc), c.expected);
    }
}

// Only a replaced kind that alters the drawn design produces a warning. A clamped current ring
// line is corrected silently. The shape-kind warning takes 4, which the first test reads back as
// ShapeKind::Circle.
TEST(StoredIndexRanges, AKindThatChangesTheDesignIsSaidWhenItIsReplaced)
{
    const QByteArray good = writeParameters(SealDocument());
    const FileSections s = splitFile(good);
    ASSERT_TRUE(s.ok);
    struct Case {
        const char *name;
        qsizetype at;
        bool word; // four bytes, else one
        uint32_t value;
        const char *warning; // nullptr: nothing said
    };
    const Case cases[] = {
        {"shape kind 6", fieldAt(s, 3), true, 6, "вид контура: 6 вне допустимых пределов: от 1 до 5, взято 4"},
        {"star kind 0", ringLineAt(s, 7, 0), false, 0,
         "вид «Звёзды» строки 7: 0 вне допустимых пределов: от 1 до 17, взято 1"},
        {"line position 3", ringLineAt(s, 9, 32), true, 3,
         "расположение строки 9: 3 вне допустимых пределов: от 0 до 2, взято 0"},
        {"current ring line 0: only what the window shows", fieldAt(s, 2), true, 0, nullptr},
        {"shape kind rectangle stays", fieldAt(s, 3), true, ShapeKind::Rectangle, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = good;
        if (c.word)
            putU32(file, c.at, c.value);
        else
            file[c.at] = char(c.value);
        SealDocument doc;
        QString error;
        QStringList warnings;
        ASSERT_TRUE(readParameters(file, doc, &error, &warnings)) << error.toStdString();
        // The warning list is compared as exact text, so any change to the wording or to the
        // number of warnings fails here.
        EXPECT_EQ(warnings, c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList());
    }
}
