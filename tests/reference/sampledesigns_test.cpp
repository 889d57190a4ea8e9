// The committed sample designs pin the design file byte for byte: each file is what its
// builder (the new-seal design, a ready-made design, a design the render tests draw) writes,
// reads back and writes the same bytes, and dumps to its committed JSON.
// `make references` (VELUNOR_UPDATE_REFERENCES=1) writes them anew after an intended change.
#include "designs.h"
#include "document/documentdump.h"
#include "filebytes.h"
#include "referencefiles.h"
#include "sampledesigns.h"
#include "templates/sealtemplates.h"

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

SealDocument built(const QString &name)
{
    if (name == QLatin1String("default"))
        return SealDocument();
    if (const std::optional<SealDocument> made = buildTemplate(name))
        return *made;
    return designNamed(name);
}

// Where two byte strings first differ, for a message a person can follow.
qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

} // namespace

TEST(SampleDesigns, EachFileIsItsBuildersBytesAndReadsBackUnchanged)
{
    for (const QString &name : sampleDesignNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray written = writeParameters(built(name));
        ASSERT_FALSE(written.isEmpty());
        if (updatingReferences()) {
            SealDocument loaded;
            ASSERT_TRUE(readParameters(written, loaded));
            ASSERT_TRUE(writeBytes(sampleDesignPath(name), written));
            ASSERT_TRUE(writeBytes(sampleDesignPath(name, ".json"), documentToJson(loaded)));
            continue;
        }
        const QByteArray file = fileBytes(sampleDesignPath(name));
        ASSERT_FALSE(file.isEmpty()) << updateHint();
        EXPECT_EQ(written.size(), file.size()) << updateHint();
        EXPECT_EQ(firstDifference(written, file), std::min(written.size(), file.size()))
            << "the builder no longer writes the committed bytes; " << updateHint();

        SealDocument loaded;
        QString error;
        ASSERT_TRUE(readParameters(file, loaded, &error)) << error.toStdString();
        const QByteArray again = writeParameters(loaded);
        EXPECT_EQ(again.size(), file.size());
        EXPECT_EQ(firstDifference(again, file), file.size()) << "load → save changed the file";
        EXPECT_EQ(documentToJson(loaded), fileBytes(sampleDesignPath(name, ".json"))) << updateHint();
    }
}
