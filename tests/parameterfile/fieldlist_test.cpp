// The walk of stored fields is the one list every view of the stored document uses. The shared
// fixture must give every item of it a value of its own, or a field the codec drops (or a dump
// that skips it) would go unnoticed by the round-trip tests.
#include "document/parameterwalk.h"
#include "document/richtextblob.h"
#include "fixtures.h"
#include "output/bmpwriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace velunor;

namespace {

// Records every item of the walk as its name and its stored bytes.
class ItemRecorder {
public:
    struct Item {
        std::string name;
        QByteArray bytes;
    };
    std::vector<Item> items;

    void section(const QString &) {}
    void outline(FieldName f, int32_t count, const OutlineTable &nodes)
    {
        QByteArray b = QByteArray::number(count);
        for (int i = 0; i <= count + 4 && i < OutlineTableSize; ++i)
            nodes[size_t(i)].encode(b);
        add(f, b);
    }
    void picture(FieldName f, const QImage &image) { add(f, writeBmp(image)); }
    void richText(FieldName f, const RichText &text) { add(f, richTextToBlob(text)); }
    void ringLine(FieldName f, const RingLineParams &r)
    {
        QByteArray b;
        r.encode(b);
        add(f, b);
    }
    void text(FieldName f, const QString &v) { add(f, v.toUtf8()); }
    void flag(FieldName f, bool v) { add(f, QByteArray::number(v)); }
    void flag(FieldName f, uint8_t v) { add(f, QByteArray::number(v)); }
    void raw8(FieldName f, uint8_t v) { add(f, QByteArray::number(v)); }
    void byteIn4(FieldName f, uint8_t v) { add(f, QByteArray::number(v)); }
    void i32(FieldName f, int32_t v) { add(f, QByteArray::number(v)); }
    void u32(FieldName f, uint32_t v) { add(f, QByteArray::number(v)); }
    void colour(FieldName f, uint32_t v) { add(f, QByteArray::number(v)); }
    void f64(FieldName f, double v) { add(f, QByteArray::number(v, 'g', 17)); }
    void stepper(FieldName f, int32_t v) { add(f, QByteArray::number(v)); }

private:
    void add(FieldName f, const QByteArray &bytes)
    {
        std::string name = f.name;
        if (f.index >= 0)
            name += '[' + std::to_string(f.index) + ']';
        items.push_back({std::move(name), bytes});
    }
};

std::vector<ItemRecorder::Item> itemsOf(const SealDocument &doc)
{
    ItemRecorder recorder;
    walkParameters(recorder, doc);
    return recorder.items;
}

} // namespace

TEST(StoredFieldList, DistinctiveDocumentDiffersFromANewSealInEveryItem)
{
    const auto fresh = itemsOf(SealDocument());
    const auto distinct = itemsOf(test::distinctiveDocument());
    ASSERT_EQ(fresh.size(), distinct.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(fresh[i].name, distinct[i].name);
        EXPECT_NE(fresh[i].bytes, distinct[i].bytes) << fresh[i].name << " keeps the new seal's value";
    }
}

TEST(StoredFieldList, NamesAreUniqueButForTheRepeatedStepper)
{
    const auto items = itemsOf(SealDocument());
    std::vector<std::string> names;
    for (const auto &item : items)
        names.push_back(item.name);
    std::sort(names.begin(), names.end());
    const auto repeated = std::adjacent_find(names.begin(), names.end());
    ASSERT_NE(repeated, names.end());
    EXPECT_EQ(*repeated, "controls.upDown[9]");
    EXPECT_EQ(std::adjacent_find(repeated + 1, names.end()), names.end());
}
