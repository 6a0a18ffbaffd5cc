// The number and logic evaluators on any text. Only the documented
// exception may leave them.

#include "snmplib/binding/QvExpression.h"

#include "platform/exception.h"

#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzzing::FuzzInput(data, size).rest();
    FloatToStr(EvaluateNumber(text));
    try {
        EvaluateLogic(text);
    } catch (const platform::Exception&) {
    }
    try {
        CompareTexts(text);
    } catch (const platform::Exception&) {
    }
    return 0;
}
