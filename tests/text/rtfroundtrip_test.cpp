// Inputs the fuzzer found whose text changed on writing and reading back: what the reader
// takes in, the writer must be able to give back.
#include "text/rtfcodec.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(RtfRoundTrip, FoundInputsReadBackUnchanged)
{
    const QByteArray inputs[] = {
        // A control character inside a face name.
        QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil\x0e Arial;}}\\f0 x\\par}"),
    };
    for (const QByteArray &rtf : inputs) {
        SCOPED_TRACE(rtf.toStdString());
        const std::optional<RichText> text = readRtf(rtf);
        ASSERT_TRUE(text);
        const std::optional<RichText> again = readRtf(writeRtf(*text));
        ASSERT_TRUE(again);
        EXPECT_TRUE(*again == *text) << writeRtf(*text).toStdString();
    }
}
