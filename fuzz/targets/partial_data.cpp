// Partial data on any octets: the first byte picks the syntax, the second
// the byte position of a slice; the rest is the image. Unpacking, packing
// the text again and slicing may raise only the library's exception.

#include "snmplib/QvPartialData.h"

#include "platform/exception.h"
#include "snmplib/QvSyntax.h"

#include "support/fuzz_input.h"

#include <iterator>

namespace {

// Every syntax of the library, and two that are none.
constexpr std::int32_t Syntaxes[] = {
    SYNTAX_BOOLEAN, SYNTAX_INTEGER, SYNTAX_BITSTR, SYNTAX_OCTETSTR, SYNTAX_NULL, SYNTAX_OBJECTID,
    SYNTAX_IPADDRESS, SYNTAX_COUNTER, SYNTAX_GUAGE, SYNTAX_TIMETICKS, SYNTAX_OPAQUE, SYNTAX_NSAPADDR,
    SYNTAX_COUNTER64, SYNTAX_UINTEGER, SYNTAX_DOUBLE, SYNTAX_MACADDRESS, SYNTAX_DATETIME, SYNTAX_BCDATETIME,
    SYNTAX_DISPLAYSTR, SYNTAX_IPV6ADDRESS, SYNTAX_BITLIST, SYNTAX_INETADDRESS, SYNTAX_BOOL8, SYNTAX_INT8,
    SYNTAX_UINT8, SYNTAX_BOOL16, SYNTAX_INT16, SYNTAX_UINT16, 0, 0x7F,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const std::int32_t syntax = Syntaxes[input.byte() % std::size(Syntaxes)];
    const int position = static_cast<std::int8_t>(input.byte());
    const std::string octets = input.rest();

    try {
        const std::string text = QvUnpackPartial(syntax, octets);
        QvUnpackPartial(syntax, QvPackPartial(syntax, text));
    } catch (const platform::Exception&) {
    }
    try {
        QvPackPartial(syntax, octets);
    } catch (const platform::Exception&) {
    }
    try {
        QvSlicePartial(octets, position, syntax);
    } catch (const platform::Exception&) {
    }
    return 0;
}
