#pragma once
// Raster work runs in the background and finishes inline only when it is quick. Tests that
// check the result as soon as the click returns let it finish inline however loaded the
// machine is.

namespace velunor::test {
constexpr int LongInlineWaitMs = 120000;
} // namespace velunor::test
