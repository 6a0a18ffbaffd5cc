#pragma once

#include <cstdint>
#include <string>

// An SNMP DateAndTime value (the 11-octet textual convention of RFC 2579,
// with the time-zone part always present) and its text form
// "year-month-day,hour:minutes:seconds.deciSeconds[,+hh:mm]".
//
// The eleven bytes are kept in the order of the octet image; only the year
// is in host byte order here. SwapYearBytes turns it into network order and
// back for code that copies the bytes to or from a received value.
#pragma pack(push, 1)
class QvDateTime {
public:
    // The current local time, deci-seconds 0, offset "+0:0".
    QvDateTime();

    // Read from "%d-%d-%d,%d:%d:%d.%d,+%d:%d", else "%d-%d-%d,%d:%d:%d.%d,-%d:%d"
    // (both only when all nine numbers are there), else
    // "%d-%d-%d,%d:%d:%d.%d" with direction "+" and offsets 0. Numbers the
    // text does not supply are 0; each is cut to its field's width. A number
    // too large for int ends the reading as a character that is no number
    // would (see platform::scanIntegers).
    explicit QvDateTime(const std::string& text);

    QvDateTime(const QvDateTime&) = default;
    QvDateTime& operator=(const QvDateTime&) = default;

    // Eleven octets, the year most significant first. Missing trailing
    // octets are 0; octets past the eleventh are ignored.
    static QvDateTime FromOctets(const std::string& octets);
    std::string ToOctets() const;

    void SwapYearBytes();

    // The offset part ",+h:m" is written only when an offset is not 0 and the
    // direction is "+" or "-". Numbers without leading zeros.
    std::string ToText() const;

    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::uint8_t deciSeconds = 0;
    char direction = '+';
    std::uint8_t hoursFromUTC = 0;
    std::uint8_t minutesFromUTC = 0;

private:
    struct Zero { };
    explicit QvDateTime(Zero) { }
};
#pragma pack(pop)

static_assert(sizeof(QvDateTime) == 11, "QvDateTime holds exactly the eleven octets of the value");
