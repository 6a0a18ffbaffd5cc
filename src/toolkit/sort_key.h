#pragma once

#include <QString>
#include <QStringView>

namespace toolkit {

// What a cell sorts by, worked out once from its text so that comparing two
// cells is cheap. Numbers sort by value: plain numbers (negative ones and
// decimals too), time ticks by their duration, and a number with a unit
// ("35 C", "1.8 TB") by unit first, where sizes in bytes are one unit
// scaled by their prefix. IPv4 addresses sort by their octets, and any
// other text in natural order: case-insensitive, with runs of digits taken
// as numbers ("Disk 2" before "Disk 10"). Numbers come before addresses,
// addresses before texts.
struct SortKey {
    enum class Kind : unsigned char { Number, Address, Text, Empty };

    // Number: the value in its unit group's measure (bytes, hundredths of
    // a second, or the unit itself); Address: the four octets as one number.
    long double value = 0;
    // Number: the unit group, the same for numbers that compare by value;
    // Text: the text in a form whose plain order is the natural order.
    QString text;
    Kind kind = Kind::Empty;
};

SortKey MakeSortKey(QStringView text);

// Less than 0, 0 or more than 0 as a sorts before, with or after b in
// ascending order. An empty cell sorts after every other cell here; a list
// sorted in descending order keeps empty cells last all the same.
int CompareSortKeys(const SortKey& a, const SortKey& b);

} // namespace toolkit
