// The hex parse of an octet string on any text: a valid result writes back
// as hex that parses to the same octets, and only a character that is
// neither a hex digit nor a blank makes it invalid.

#include "snmp/octet_str.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

#include <cctype>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzzing::FuzzInput(data, size).rest();
    const snmp::OctetStr octets = snmp::OctetStr::from_hex_string(text);

    std::size_t digits = 0;
    bool onlyDigitsAndBlanks = true;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            ++digits;
        else if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            onlyDigitsAndBlanks = false;
    }
    FUZZ_CHECK(octets.valid() == onlyDigitsAndBlanks);
    if (!octets.valid()) {
        FUZZ_CHECK(octets.len() == 0);
        return 0;
    }
    FUZZ_CHECK(octets.len() == (digits + 1) / 2);
    const snmp::OctetStr again = snmp::OctetStr::from_hex_string(octets.get_printable_hex());
    FUZZ_CHECK(again == octets);
    return 0;
}
