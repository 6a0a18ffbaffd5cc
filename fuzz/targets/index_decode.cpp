// Table keys taken out of any instance text. The first byte picks the
// syntax of the key under test, the second the number of keys (1 to 3),
// the key's position and whether it is implied; the rest is the instance.
// Decoding and encoding the decoded key again may raise only the library's
// exception, and what is left over is the end of the instance.

#include "snmplib/QvSNMPRequest.h"

#include "platform/exception.h"
#include "snmplib/QvSyntax.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

#include <iterator>
#include <vector>

namespace {

constexpr std::int32_t Syntaxes[] = {
    SYNTAX_BOOLEAN, SYNTAX_INTEGER, SYNTAX_BITSTR, SYNTAX_OCTETSTR, SYNTAX_NULL, SYNTAX_OBJECTID,
    SYNTAX_IPADDRESS, SYNTAX_COUNTER, SYNTAX_GUAGE, SYNTAX_TIMETICKS, SYNTAX_OPAQUE, SYNTAX_NSAPADDR,
    SYNTAX_COUNTER64, SYNTAX_UINTEGER, SYNTAX_DOUBLE, SYNTAX_MACADDRESS, SYNTAX_DATETIME, SYNTAX_BCDATETIME,
    SYNTAX_DISPLAYSTR, SYNTAX_IPV6ADDRESS, SYNTAX_BITLIST, SYNTAX_INETADDRESS, SYNTAX_BOOL8, 0x7F,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const std::int32_t syntax = Syntaxes[input.byte() % std::size(Syntaxes)];
    const std::uint8_t layout = input.byte();
    const int keyCount = layout % 3 + 1;
    const int k = (layout / 3) % keyCount;
    const bool implied = (layout & 0x80) != 0;
    const std::string instance = input.rest();

    std::vector<UISnmpVarDef> definitions;
    for (int i = 0; i < keyCount; ++i) {
        const std::int32_t access = ACCESS_NOTACCESS | (i == k && implied ? ACCESS_IMPLIED : 0);
        definitions.push_back(UISnmpVarDef { "1.3.6.1.4.1.64999.9.1", "key", i == k ? syntax : SYNTAX_INTEGER,
            access, nullptr, nullptr, nullptr, nullptr, "0", nullptr });
    }
    definitions.push_back({});
    QvSNMPRequest request;
    request.VarList = QvSNMPVarList(definitions.data(), MVT_FMV, keyCount);

    try {
        const std::string rest = request.DecodeIndex(k, instance);
        FUZZ_CHECK(rest.size() <= instance.size());
        request.EncodeIndex(k);
        request.EncodeInstance();
    } catch (const platform::Exception&) {
    }
    return 0;
}
