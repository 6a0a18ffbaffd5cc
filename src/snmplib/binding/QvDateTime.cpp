/*
 * Builds DateAndTime values from the local clock, from their text form or from their eleven-octet
 * image, and writes them back as octets or text. The text constructor tries the positive-offset
 * pattern, then the negative one, then the pattern without an offset. FromOctets and ToOctets put
 * the year's high byte first, while the object holds the year as a plain number.
 */
#include "snmplib/binding/QvDateTime.h"

#include "platform/clock.h"
#include "platform/number_scan.h"

#include <cstdio>
#include <ctime>

QvDateTime::QvDateTime()
{
    // std::tm counts years from 1900 and months from 0. Deci-seconds and the offset keep their
    // member defaults.
    const std::tm now = platform::localTimeNow();
    year = static_cast<std::uint16_t>(now.tm_year + 1900);
    month = static_cast<std::uint8_t>(now.tm_mon + 1);
    day = static_cast<std::uint8_t>(now.tm_mday);
    hour = static_cast<std::uint8_t>(now.tm_hour);
    minutes = static_cast<std::uint8_t>(now.tm_min);
    seconds = static_cast<std::uint8_t>(now.tm_sec);
}

QvDateTime::QvDateTime(const std::string& text)
{
    // The same numbers in the same order for every pattern; a pattern that
    // fails part-way leaves the numbers after the failure at 0.
    int n[9] = {};
    // Nine means every number was read, the offset included.
    if (platform::scanIntegers(text, "%d-%d-%d,%d:%d:%d.%d,+%d:%d", n) == 9) {
        direction = '+';
    } else {
        // The second pattern gets its own zeroed array, so numbers the first attempt left in n do
        // not leak into it.
        int m[9] = {};
        if (platform::scanIntegers(text, "%d-%d-%d,%d:%d:%d.%d,-%d:%d", m) == 9) {
            direction = '-';
            for (int i = 0; i < 9; ++i)
                n[i] = m[i];
        } else {
            // The failed attempts may have left numbers in n. Clearing it keeps unread fields, and
            // the offset, at 0.
            for (int& number : n)
                number = 0;
            platform::scanIntegers(text, "%d-%d-%d,%d:%d:%d.%d", n);
            direction = '+';
        }
    }
    // Each cast keeps only the field's low bits: a month of 300 becomes 44.
    year = static_cast<std::uint16_t>(n[0]);
    month = static_cast<std::uint8_t>(n[1]);
    day = static_cast<std::uint8_t>(n[2]);
    hour = static_cast<std::uint8_t>(n[3]);
    minutes = static_cast<std::uint8_t>(n[4]);
    seconds = static_cast<std::uint8_t>(n[5]);
    deciSeconds = static_cast<std::uint8_t>(n[6]);
    hoursFromUTC = static_cast<std::uint8_t>(n[7]);
    minutesFromUTC = static_cast<std::uint8_t>(n[8]);
}

QvDateTime QvDateTime::FromOctets(const std::string& octets)
{
    // Zero-filled, so a short octet string leaves the missing trailing fields at 0.
    unsigned char image[11] = {};
    for (std::size_t i = 0; i < sizeof image && i < octets.size(); ++i)
        image[i] = static_cast<unsigned char>(octets[i]);

    // The Zero tag skips reading the clock, because every field is set from the image below.
    QvDateTime value { Zero {} };
    // High byte first: octets 1 and 2 give year 258.
    value.year = static_cast<std::uint16_t>((image[0] << 8) | image[1]);
    value.month = image[2];
    value.day = image[3];
    value.hour = image[4];
    value.minutes = image[5];
    value.seconds = image[6];
    value.deciSeconds = image[7];
    value.direction = static_cast<char>(image[8]);
    value.hoursFromUTC = image[9];
    value.minutesFromUTC = image[10];
    return value;
}

std::string QvDateTime::ToOctets() const
{
    std::string octets(11, '\0');
    octets[0] = static_cast<char>(year >> 8);
    octets[1] = static_cast<char>(year & 0xFF);
    octets[2] = static_cast<char>(month);
    octets[3] = static_cast<char>(day);
    octets[4] = static_cast<char>(hour);
    octets[5] = static_cast<char>(minutes);
    octets[6] = static_cast<char>(seconds);
    octets[7] = static_cast<char>(deciSeconds);
    // Any direction is written as it stands, also one read by FromOctets that is neither '+' nor
    // '-'.
    octets[8] = direction;
    octets[9] = static_cast<char>(hoursFromUTC);
    octets[10] = static_cast<char>(minutesFromUTC);
    return octets;
}

void QvDateTime::SwapYearBytes()
{
    // Swaps the two bytes, so 0x0102 becomes 0x0201. A second call restores the value.
    year = static_cast<std::uint16_t>((year >> 8) | (year << 8));
}

std::string QvDateTime::ToText() const
{
    char text[64];
    // A zero offset, or a direction other than '+' or '-', drops the ",+h:m" part altogether.
    if ((hoursFromUTC != 0 || minutesFromUTC != 0) && (direction == '+' || direction == '-')) {
        std::snprintf(text, sizeof text, "%d-%d-%d,%d:%d:%d.%d,%c%d:%d", year, month, day, hour, minutes,
            seconds, deciSeconds, direction, hoursFromUTC, minutesFromUTC);
    } else {
        std::snprintf(
            text, sizeof text, "%d-%d-%d,%d:%d:%d.%d", year, month, day, hour, minutes, seconds, deciSeconds);
    }
    return text;
}
