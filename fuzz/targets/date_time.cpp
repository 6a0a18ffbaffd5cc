// Date-and-time values on any input, read both as a text and as octets.
// Octets written as text and read back keep every field the text carries;
// a day-number text either reads or raises the conversion error.

#include "snmplib/binding/QvDateTime.h"

#include "platform/exception.h"
#include "snmplib/QvValueText.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = fuzzing::FuzzInput(data, size).rest();

    QvDateTime(input).ToText();

    const QvDateTime fromOctets = QvDateTime::FromOctets(input);
    const QvDateTime again(fromOctets.ToText());
    FUZZ_CHECK(again.year == fromOctets.year && again.month == fromOctets.month && again.day == fromOctets.day
        && again.hour == fromOctets.hour && again.minutes == fromOctets.minutes
        && again.seconds == fromOctets.seconds && again.deciSeconds == fromOctets.deciSeconds);
    const bool offsetWritten = (fromOctets.hoursFromUTC != 0 || fromOctets.minutesFromUTC != 0)
        && (fromOctets.direction == '+' || fromOctets.direction == '-');
    if (offsetWritten) {
        FUZZ_CHECK(again.direction == fromOctets.direction && again.hoursFromUTC == fromOctets.hoursFromUTC
            && again.minutesFromUTC == fromOctets.minutesFromUTC);
    }

    try {
        const double day = QvDayNumberFromText(input);
        FUZZ_CHECK(QvDayNumberFromText(QvDayNumberText(day)) == day);
    } catch (const platform::Exception&) {
    }
    return 0;
}
