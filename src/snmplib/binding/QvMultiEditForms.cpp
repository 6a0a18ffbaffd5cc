/*
 * Splits a bound part's value into the texts of a row of edits, one per octet, sub-identifier or
 * date-time field, and joins edit texts back into the part's text. QvMultiEditTexts reads most
 * syntaxes from the octet image and DateAndTime from the display text; QvMultiEditPartText goes
 * the other way. Both first check the edit count against the syntax's fixed minimum and raise
 * NotEnoughControls when it falls short. A value-dependent count is then checked for octet strings
 * and object identifiers, and an image shorter than the form needs raises BadPartialValue.
 * Syntaxes without a form of their own use one edit holding the whole text.
 */
#include "snmplib/binding/QvMultiEditForms.h"

#include "snmplib/QvMessages.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvDateTime.h"

#include "platform/clock.h"
#include "snmp/time_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr int NotEnoughControls = -522;
constexpr int BadPartialValue = -518;

// Time ticks are hundredths of a second, so a day has 8640000 of them.
constexpr std::uint32_t TicksPerDay = 8640000;
constexpr std::uint32_t TicksPerHour = 360000;
constexpr std::uint32_t TicksPerMinute = 6000;
constexpr std::uint32_t TicksPerSecond = 100;

// Whether the (NULL) value leaves the edits of the form untouched.
bool KeepsEditsOnNull(std::int32_t syntax)
{
    // For these syntaxes QvMultiEditTexts gives an empty list when the text is the null text,
    // instead of reading the image.
    switch (syntax) {
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
    case SYNTAX_TIMETICKS:
    case SYNTAX_MACADDRESS:
    case SYNTAX_DATETIME:
    case SYNTAX_BCDATETIME:
    case SYNTAX_IPV6ADDRESS:
    case SYNTAX_INETADDRESS:
        return true;
    default:
        return false;
    }
}

// The fewest edits the form of a syntax needs, apart from the two that
// depend on the value (octet strings and object identifiers).
int FixedMinimum(std::int32_t syntax)
{
    // Each count matches the edits the forms read. Time ticks use five: days, hours, minutes,
    // seconds and hundredths. DateAndTime uses ten, one per QvDateTime field.
    switch (syntax) {
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
    case SYNTAX_INETADDRESS:
        return 4;
    case SYNTAX_TIMETICKS:
        return 5;
    case SYNTAX_MACADDRESS:
        return 6;
    case SYNTAX_DATETIME:
        return 10;
    case SYNTAX_BCDATETIME:
        return 7;
    case SYNTAX_IPV6ADDRESS:
        return 16;
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_OBJECTID:
        // The count for these comes from the value itself and is checked in QvMultiEditTexts.
        return 0;
    default:
        // Only the first edit is read for these, but two must be there.
        return 2;
    }
}

void NeedEdits(int editCount, std::size_t minimum)
{
    // A negative count is refused before the size_t comparison, where it would otherwise wrap to a
    // huge value.
    if (editCount < 0 || static_cast<std::size_t>(editCount) < minimum)
        QvRaise(NotEnoughControls);
}

void NeedEdits(std::int32_t syntax, int editCount)
{
    NeedEdits(editCount, static_cast<std::size_t>(FixedMinimum(syntax)));
    // An internet address takes 4 to 16 edits. Exactly 16 selects the hex form, and any other
    // count the dotted four.
    if (syntax == SYNTAX_INETADDRESS && editCount > 16)
        QvRaise(NotEnoughControls);
}

void NeedOctets(const std::string& image, std::size_t count)
{
    // Extra bytes in a longer image are ignored by the callers.
    if (image.size() < count)
        QvRaise(BadPartialValue);
}

std::string HexOctet(char octet)
{
    char text[3];
    // Two uppercase hex digits: octet 10 gives "0A". The buffer holds the two digits and the
    // terminator.
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned char>(octet));
    return text;
}

std::vector<std::string> HexOctets(const std::string& image, std::size_t count)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(HexOctet(image[i]));
    return texts;
}

std::vector<std::string> DecimalOctets(const std::string& image, std::size_t count)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(std::to_string(static_cast<unsigned char>(image[i])));
    return texts;
}

std::vector<std::string> TimeTicksTexts(std::uint32_t ticks)
{
    // 9000123 ticks give 1 day, with 360123 left; then 1 hour, with 123 left; then 0 minutes, 1
    // second and 23 hundredths.
    return { std::to_string(ticks / TicksPerDay), std::to_string(ticks % TicksPerDay / TicksPerHour),
        std::to_string(ticks % TicksPerHour / TicksPerMinute),
        std::to_string(ticks % TicksPerMinute / TicksPerSecond), std::to_string(ticks % TicksPerSecond) };
}

std::vector<std::string> DateTimeTexts(const std::string& text)
{
    // Ten texts in field order; the direction becomes a one-character text.
    const QvDateTime value(text);
    return { std::to_string(value.year), std::to_string(value.month), std::to_string(value.day),
        std::to_string(value.hour), std::to_string(value.minutes), std::to_string(value.seconds),
        std::to_string(value.deciSeconds), std::string(1, value.direction),
        std::to_string(value.hoursFromUTC), std::to_string(value.minutesFromUTC) };
}

// The toolkit's date-time: whole days since 1899-12-30 and the fraction of
// the day, which counts forward from midnight also before that date. The
// milliseconds are taken off before the rest is broken down, so that a
// time just short of the next second does not show as that second.
std::vector<std::string> DayNumberTexts(double dayNumber)
{
    // NaN and infinities skip the rounding and reach fromDayNumber unchanged, with millisecond 0.
    long long millisecond = 0;
    if (std::isfinite(dayNumber)) {
        const double whole = std::trunc(dayNumber);
        constexpr double msPerDay = 86400000.0;
        // The fraction 0.500005787 rounds to 43200500 ms, which gives millisecond 500 and a day
        // number rebuilt as exactly .5, shown as 12:00:00. The cap at 86399999 keeps a fraction
        // that rounds up to a whole day on the same day.
        const long long msOfDay = std::min(std::llround(std::fabs(dayNumber - whole) * msPerDay), 86399999LL);
        millisecond = msOfDay % 1000;
        const double seconds = static_cast<double>(msOfDay - millisecond) / msPerDay;
        // The fraction is measured on the magnitude, so for a negative day number it is subtracted
        // again to rebuild the same sign.
        dayNumber = dayNumber < 0 ? whole - seconds : whole + seconds;
    }
    const std::tm time = platform::fromDayNumber(dayNumber);
    return { std::to_string(time.tm_year + 1900), std::to_string(time.tm_mon + 1),
        std::to_string(time.tm_mday), std::to_string(time.tm_hour), std::to_string(time.tm_min),
        std::to_string(time.tm_sec), std::to_string(millisecond) };
}

std::vector<std::string> SubIdentifierTexts(const std::string& image)
{
    // Each sub-identifier is four little-endian bytes, so an image of 8 bytes gives two texts. Any
    // other length raises BadPartialValue.
    if (image.size() % 4 != 0)
        QvRaise(BadPartialValue);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < image.size(); i += 4)
        texts.push_back(std::to_string(QvReadLittleEndian(image, i, 4)));
    return texts;
}

// The octet-string way of joining edits: each edit gives two hex digits,
// "00" when empty and a leading "0" when it has one character.
std::string JoinedHex(const std::vector<std::string>& editTexts, std::size_t count)
{
    std::string hex;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& edit = editTexts[i];
        // The edits "", "A" and "FF" give "000AFF". Longer edits are appended whole, unchecked.
        if (edit.empty())
            hex += "00";
        else if (edit.size() == 1)
            hex += '0' + edit;
        else
            hex += edit;
    }
    return hex;
}

std::string JoinedNumbers(const std::vector<std::string>& editTexts, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            text += '.';
        text += std::to_string(QvLeadingUInt32(editTexts[i]));
    }
    return text;
}

// An edit's number, held far enough inside 64 bits that the time-ticks
// total of five of them cannot overflow.
std::int64_t HeldNumber(const std::string& edit)
{
    // With 2^32 times 8640000, about 3.7e16, the five terms summed stay far below the int64 limit.
    constexpr std::int64_t limit = std::int64_t(1) << 32;
    return std::clamp(QvLeadingInteger(edit), -limit, limit);
}

std::string TimeTicksText(const std::vector<std::string>& editTexts)
{
    const std::int64_t total = HeldNumber(editTexts[0]) * TicksPerDay
        + HeldNumber(editTexts[1]) * TicksPerHour + HeldNumber(editTexts[2]) * TicksPerMinute
        + HeldNumber(editTexts[3]) * TicksPerSecond + HeldNumber(editTexts[4]);
    // A negative total becomes 0, and one above 32 bits becomes 0xFFFFFFFF.
    const std::int64_t ticks = std::clamp<std::int64_t>(total, 0, 0xFFFFFFFF);
    return snmp::TimeTicks(static_cast<std::uint32_t>(ticks)).get_printable();
}

std::string DateTimeText(const std::vector<std::string>& editTexts)
{
    const auto octet = [&editTexts](std::size_t i) {
        // Only the low 8 bits are kept, so 300 becomes 44. The year keeps 16 bits.
        return static_cast<std::uint8_t>(QvLeadingInteger(editTexts[i]) & 0xFF);
    };
    // Every field is overwritten below.
    QvDateTime value("");
    value.year = static_cast<std::uint16_t>(QvLeadingInteger(editTexts[0]) & 0xFFFF);
    value.month = octet(1);
    value.day = octet(2);
    value.hour = octet(3);
    value.minutes = octet(4);
    value.seconds = octet(5);
    value.deciSeconds = octet(6);
    // An empty edit gives '+'. Otherwise the first character is taken as it stands, and ToText
    // then drops the offset unless it is '+' or '-'.
    value.direction = editTexts[7].empty() ? '+' : editTexts[7][0];
    value.hoursFromUTC = octet(8);
    value.minutesFromUTC = octet(9);
    return value.ToText();
}

std::string DayNumberText(const std::vector<std::string>& editTexts)
{
    // Numbers held to a width that the pattern writes whole; a number out of
    // its field's range is refused by the reading below.
    long long n[6];
    for (std::size_t i = 0; i < 6; ++i)
        n[i] = std::clamp<long long>(QvLeadingInteger(editTexts[i]), -1, 99999);
    char text[64];
    std::snprintf(
        text, sizeof text, "%04lld/%02lld/%02lld %02lld:%02lld:%02lld", n[0], n[1], n[2], n[3], n[4], n[5]);
    return QvDayNumberText(QvDayNumberFromText(text));
}

} // namespace

std::vector<std::string> QvMultiEditTexts(
    std::int32_t syntax, const std::string& text, const std::string& image, int editCount)
{
    // This minimum check is what lets every branch of the joining counterpart index its fixed
    // edits without a bounds check.
    NeedEdits(syntax, editCount);
    switch (syntax) {
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
        // One edit per octet, so the edit count must reach the image size.
        NeedEdits(editCount, image.size());
        return HexOctets(image, image.size());
    case SYNTAX_OBJECTID: {
        std::vector<std::string> texts = SubIdentifierTexts(image);
        NeedEdits(editCount, texts.size());
        return texts;
    }
    default:
        break;
    }
    // Octet strings and object identifiers return above this test, so they are always split, null
    // or not.
    if (KeepsEditsOnNull(syntax) && text == QvNullText)
        return {};
    switch (syntax) {
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        NeedOctets(image, 4);
        return DecimalOctets(image, 4);
    case SYNTAX_TIMETICKS:
        NeedOctets(image, 4);
        // The first four image bytes, read little-endian.
        return TimeTicksTexts(static_cast<std::uint32_t>(QvReadLittleEndian(image, 0, 4)));
    case SYNTAX_MACADDRESS:
        NeedOctets(image, 6);
        return HexOctets(image, 6);
    case SYNTAX_DATETIME:
        // DateAndTime is split from the display text, not from the image.
        return DateTimeTexts(text);
    case SYNTAX_BCDATETIME:
        NeedOctets(image, 8);
        return DayNumberTexts(QvDoubleFromOctets(image));
    case SYNTAX_IPV6ADDRESS:
        NeedOctets(image, 16);
        return HexOctets(image, 16);
    case SYNTAX_INETADDRESS:
        // Sixteen edits show sixteen hex octets. Any other allowed count, 4 to 15, shows four
        // decimal octets.
        if (editCount == 16) {
            NeedOctets(image, 16);
            return HexOctets(image, 16);
        }
        NeedOctets(image, 4);
        return DecimalOctets(image, 4);
    default:
        // A syntax without a form fills one edit with the whole text.
        return { text };
    }
}

std::string QvMultiEditPartText(std::int32_t syntax, const std::vector<std::string>& editTexts)
{
    // The size is capped at the int maximum so that a huge list cannot turn negative.
    const int editCount = static_cast<int>(std::min<std::size_t>(editTexts.size(), 0x7FFFFFFF));
    NeedEdits(syntax, editCount);
    switch (syntax) {
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
        // All edits are joined, however many there are, since these forms have no fixed size.
        return JoinedHex(editTexts, editTexts.size());
    case SYNTAX_OBJECTID:
        return JoinedNumbers(editTexts, editTexts.size());
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        return JoinedNumbers(editTexts, 4);
    case SYNTAX_TIMETICKS:
        return TimeTicksText(editTexts);
    case SYNTAX_MACADDRESS:
        return JoinedHex(editTexts, 6);
    case SYNTAX_DATETIME:
        return DateTimeText(editTexts);
    case SYNTAX_BCDATETIME:
        // Only the first six edits reach the text. The seventh, the millisecond, is not read.
        return DayNumberText(editTexts);
    case SYNTAX_IPV6ADDRESS:
        return JoinedHex(editTexts, 16);
    case SYNTAX_INETADDRESS:
        return editCount == 16 ? JoinedHex(editTexts, 16) : JoinedNumbers(editTexts, 4);
    default:
        // The fixed minimum of 2 guarantees that edit 0 exists.
        return editTexts[0];
    }
}
