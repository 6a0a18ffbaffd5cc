// An option list made from the input, then searched both ways. The first
// byte picks the kind (1 integer values, 2 texts, 3 text prefixes) and,
// with its 0x80 bit, letter case; each following line but the last is an
// item "value=text", and the last line is the text looked up.

#include "snmplib/QvOptionList.h"

#include "snmplib/QvValueText.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const std::uint8_t options = input.byte();
    const std::int32_t kind = options % 3 + 1;
    const bool caseSensitive = (options & 0x80) != 0;

    std::vector<std::string> lines;
    while (!input.empty())
        lines.push_back(input.line());
    const std::string lookedUp = lines.empty() ? std::string() : lines.back();
    if (!lines.empty())
        lines.pop_back();

    std::vector<std::string> values;
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        values.push_back(line.substr(0, equals));
        texts.push_back(equals == std::string::npos ? std::string() : line.substr(equals + 1));
    }

    std::vector<QvOptionList::IntPair> intPairs;
    std::vector<QvOptionList::TextPair> textPairs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        intPairs.push_back({ QvLeadingInt32(values[i]), texts[i].c_str() });
        textPairs.push_back({ values[i].c_str(), texts[i].c_str() });
    }
    intPairs.push_back({ 0, nullptr });
    textPairs.push_back({ nullptr, nullptr });

    const QvOptionList list = kind == QvOptionList::IntegerValues
        ? QvOptionList(kind, caseSensitive, intPairs.data())
        : QvOptionList(kind, caseSensitive, textPairs.data());
    FUZZ_CHECK(list.Count() == static_cast<int>(values.size()));

    const int byText = list.IndexOfText(lookedUp);
    const int byValue = list.IndexOfValue(lookedUp);
    const int selected = list.SelectIndex(lookedUp);
    FUZZ_CHECK(byText >= -1 && byText < list.Count());
    FUZZ_CHECK(byValue >= -1 && byValue < list.Count());
    FUZZ_CHECK(selected == (byText >= 0 ? byText : byValue));
    list.TextToValue(lookedUp);
    list.ValueToText(lookedUp);
    FUZZ_CHECK(list.DisplayTexts().size() == values.size());
    return 0;
}
