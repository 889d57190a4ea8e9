// Whatever design loads is checked, or refused by the check's budget, within the time and memory
// limits of each input. The check's resolution is lowered so an input runs in a fraction of a
// second; the budget and the measures are the same at every resolution.
#include "check/checkrules.h"
#include "check/designcheck.h"
#include "document/parameterfile.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    velunor::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velunor;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    SealDocument doc;
    if (!readParameters(bytes, doc))
        return 0;
    // A loose rule set: the check's own resolution follows its smallest minimum.
    CheckRules rules = rubberRules();
    rules.strokeMm = rules.gapMm = 0.5;
    checkDesign(doc, rules, 4);
    return 0;
}
