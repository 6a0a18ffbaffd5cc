/*
 * Tests QvNumList, which splits text on a delimiter into integers of type T and offers them as a
 * list with Count, indexing, IndexOf, iteration and re-parsing.
 */
#include "snmplib/QvNumList.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

template <typename T> std::vector<T> Numbers(const char* text, char delimiter)
{
    return QvNumList<T>(text, delimiter).Numbers();
}

TEST(QvNumList, ReadsSignedNumbers)
{
    struct Case {
        const char* text;
        char delimiter;
        std::vector<int> expected;
    };
    // Empty fields read as 0 and spaces are ignored; with ',' as delimiter the part after '.' is
    // dropped ("3.14.15" gives 3); a '-' counts as a sign only in front, so "4-2" reads 42; values
    // beyond int range clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        { "", ',', {} },
        { "5", ',', { 5 } },
        { "0,2,15", ',', { 0, 2, 15 } },
        { "1,,2,", ',', { 1, 0, 2, 0 } },
        { " 3 , 4 ", ',', { 3, 4 } },
        { "2.9,3.14.15", ',', { 2, 3 } },
        { ".5", ',', { 0 } },
        { "-7,4-2", ',', { -7, 42 } },
        { "1.2.3", '.', { 1, 2, 3 } },
        { "3-4", '-', { 3, 4 } },
        { "99999999999,-99999999999", ',', { INT_MAX, INT_MIN } },
        { "-2147483648", ',', { INT_MIN } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers<int>(c.text, c.delimiter), c.expected) << '"' << c.text << '"';
}

TEST(QvNumList, ReadsUnsignedNumbers)
{
    EXPECT_EQ(Numbers<unsigned>("4294967295;0", ';'), (std::vector<unsigned> { UINT_MAX, 0 }));
    // Too large clamps to UINT_MAX, and the sign of "-3" is ignored rather than wrapped.
    EXPECT_EQ(Numbers<unsigned>("4294967296", ';'), (std::vector<unsigned> { UINT_MAX }));
    EXPECT_EQ(Numbers<unsigned>("-3", ';'), (std::vector<unsigned> { 3 }));
}

TEST(QvNumList, OffersListAccess)
{
    QvNumList<int> list("4,8,4", ',');
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], 8);
    // IndexOf gives the first match, 0 for the repeated 4, and -1 when absent.
    EXPECT_EQ(list.IndexOf(4), 0);
    EXPECT_EQ(list.IndexOf(9), -1);
    int sum = 0;
    for (int n : list)
        sum += n;
    EXPECT_EQ(sum, 16);

    // Parse replaces the contents, so an empty text empties the list.
    list.Parse("", ',');
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
