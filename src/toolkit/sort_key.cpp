#include "toolkit/sort_key.h"

#include <algorithm>
#include <optional>

namespace toolkit {

namespace {

// Unit groups of numbers that are not plain. They start with a character
// that no shown unit holds, so that they never meet a unit's own name.
const QString durationGroup = QStringLiteral("\x01t");
const QString sizeGroup = QStringLiteral("\x01"
                                         "B");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads a run of at least minDigits and at most maxDigits decimal digits
// from the front of text and moves past it.
std::optional<long double> takeDigits(QStringView& text, qsizetype minDigits, qsizetype maxDigits)
{
    long double value = 0;
    qsizetype digits = 0;
    while (digits < text.size() && isDigit(text[digits])) {
        value = value * 10 + (text[digits].unicode() - u'0');
        ++digits;
    }
    if (digits < minDigits || digits > maxDigits)
        return std::nullopt;
    text = text.mid(digits);
    return value;
}

bool takeText(QStringView& text, QStringView expected)
{
    if (!text.startsWith(expected))
        return false;
    text = text.mid(expected.size());
    return true;
}

// Time ticks as the library writes them: "[<days> day[s] ]<h>:<mm>:<ss>[.<hh>]",
// in hundredths of a second.
std::optional<long double> durationOf(QStringView text)
{
    constexpr qsizetype anyLength = 20;
    auto first = takeDigits(text, 1, anyLength);
    if (!first)
        return std::nullopt;
    long double days = 0;
    if (takeText(text, u" days ") || takeText(text, u" day ")) {
        days = *first;
        first = takeDigits(text, 1, anyLength);
        if (!first)
            return std::nullopt;
    }
    if (!takeText(text, u":"))
        return std::nullopt;
    const auto minutes = takeDigits(text, 2, 2);
    if (!minutes || *minutes > 59 || !takeText(text, u":"))
        return std::nullopt;
    const auto seconds = takeDigits(text, 2, 2);
    if (!seconds || *seconds > 59)
        return std::nullopt;
    long double hundredths = 0;
    if (takeText(text, u".")) {
        const auto fraction = takeDigits(text, 2, 2);
        if (!fraction)
            return std::nullopt;
        hundredths = *fraction;
    }
    if (!text.isEmpty())
        return std::nullopt;
    return (((days * 24 + *first) * 60 + *minutes) * 60 + *seconds) * 100 + hundredths;
}

// Four decimal octets separated by dots, as one number.
std::optional<long double> addressOf(QStringView text)
{
    long double address = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0 && !takeText(text, u"."))
            return std::nullopt;
        const auto value = takeDigits(text, 1, 3);
        if (!value || *value > 255)
            return std::nullopt;
        address = address * 256 + *value;
    }
    if (!text.isEmpty())
        return std::nullopt;
    return address;
}

// The power of 1024 of a size unit ("B", "KB", "kB", "MiB", "TB", ...), or
// nothing for a unit that is not one of bytes.
std::optional<int> sizeScale(QStringView unit)
{
    if (unit == u"B" || unit.compare(u"bytes", Qt::CaseInsensitive) == 0)
        return 0;
    if (unit.size() < 2 || unit.size() > 3 || unit.back() != u'B')
        return std::nullopt;
    if (unit.size() == 3 && unit[1] != u'i')
        return std::nullopt;
    static constexpr char16_t prefixes[] = u"KMGTPE";
    for (int power = 0; prefixes[power] != 0; ++power)
        if (unit[0].toUpper() == QChar(prefixes[power]))
            return power + 1;
    return std::nullopt;
}

// A number, on its own or followed by a unit: "-12", "1.8 TB", "35 C",
// "87 %". The unit is one word, the last thing in the text, and starts with
// a letter or a sign such as "%" that is no part of a number.
std::optional<SortKey> numberOf(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    constexpr qsizetype anyLength = 400;
    auto value = takeDigits(text, 1, anyLength);
    if (!value)
        return std::nullopt;
    if (text.startsWith(u'.') && text.size() > 1 && isDigit(text[1])) {
        text = text.mid(1);
        const qsizetype before = text.size();
        const auto fraction = takeDigits(text, 1, anyLength);
        long double scale = 1;
        for (qsizetype digit = text.size(); digit < before; ++digit)
            scale *= 10;
        *value += *fraction / scale;
    }
    SortKey key;
    key.kind = SortKey::Kind::Number;
    key.value = negative ? -*value : *value;
    const QStringView unit = text.trimmed();
    if (unit.isEmpty())
        return key;
    const QChar lead = unit.front();
    if (isDigit(lead) || lead == u'.' || lead == u'-' || lead == u'+' || lead == u':' || lead == u'/'
        || lead == u',' || unit.contains(u' '))
        return std::nullopt;
    if (const auto power = sizeScale(unit)) {
        for (int step = 0; step < *power; ++step)
            key.value *= 1024;
        key.text = sizeGroup;
        return key;
    }
    key.text = unit.toString().toCaseFolded();
    return key;
}

// The text, case-folded, with each run of digits written as its length
// and its digits without leading zeros, behind a mark that sorts before
// letters: compared code by code, shorter numbers come first, and numbers
// of one length by their digits.
QString naturalForm(QStringView text)
{
    const QString folded = text.toString().toCaseFolded();
    QString form;
    form.reserve(folded.size() + 8);
    for (qsizetype at = 0; at < folded.size();) {
        if (!isDigit(folded[at])) {
            form.append(folded[at++]);
            continue;
        }
        while (at < folded.size() && folded[at] == u'0')
            ++at;
        qsizetype end = at;
        while (end < folded.size() && isDigit(folded[end]))
            ++end;
        form.append(u'0');
        form.append(QChar(static_cast<char16_t>(u'0' + std::min<qsizetype>(end - at, 0xff00))));
        form.append(QStringView(folded).mid(at, end - at));
        at = end;
    }
    return form;
}

template <typename T> int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

SortKey MakeSortKey(QStringView text)
{
    text = text.trimmed();
    SortKey key;
    if (text.isEmpty())
        return key;
    if (const auto duration = durationOf(text)) {
        key.kind = SortKey::Kind::Number;
        key.value = *duration;
        key.text = durationGroup;
        return key;
    }
    if (const auto address = addressOf(text)) {
        key.kind = SortKey::Kind::Address;
        key.value = *address;
        return key;
    }
    if (auto number = numberOf(text))
        return std::move(*number);
    key.kind = SortKey::Kind::Text;
    key.text = naturalForm(text);
    return key;
}

int CompareSortKeys(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind)
        return compareValues(a.kind, b.kind);
    switch (a.kind) {
    case SortKey::Kind::Number:
        if (const int byUnit = QStringView(a.text).compare(b.text))
            return byUnit;
        return compareValues(a.value, b.value);
    case SortKey::Kind::Address:
        return compareValues(a.value, b.value);
    case SortKey::Kind::Text:
        return QStringView(a.text).compare(b.text);
    case SortKey::Kind::Empty:
        break;
    }
    return 0;
}

} // namespace toolkit
