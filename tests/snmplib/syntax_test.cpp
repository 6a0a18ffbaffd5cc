/*
 * Checks the QvSyntax keyword tables: their sizes, that codes are distinct, that keywords and
 * codes map both ways, and what unknown input gives.
 */
#include "snmplib/QvSyntax.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(QvSyntax, KeywordTablesRoundTrip)
{
    EXPECT_EQ(QvSyntaxKeywords().size(), 28u);
    EXPECT_EQ(QvAccessKeywords().size(), 7u);
    EXPECT_EQ(QvItemTypeKeywords().size(), 4u);

    // A code used twice would make code-to-keyword lookup ambiguous, so each table's codes must be
    // distinct.
    for (const auto table : { QvSyntaxKeywords(), QvAccessKeywords(), QvItemTypeKeywords() }) {
        std::set<std::int32_t> codes;
        for (const QvKeyword& entry : table)
            EXPECT_TRUE(codes.insert(entry.Code).second) << "code used twice: " << entry.Keyword;
    }
    for (const QvKeyword& entry : QvSyntaxKeywords()) {
        EXPECT_EQ(QvSyntaxCode(entry.Keyword), entry.Code);
        EXPECT_STREQ(QvSyntaxKeyword(entry.Code), entry.Keyword);
    }
    // The access and item type tables are checked from keyword to code and back to the same
    // keyword.
    for (const QvKeyword& entry : QvAccessKeywords())
        EXPECT_STREQ(QvAccessKeyword(QvAccessCode(entry.Keyword)), entry.Keyword);
    for (const QvKeyword& entry : QvItemTypeKeywords())
        EXPECT_STREQ(QvItemTypeKeyword(QvItemTypeCode(entry.Keyword)), entry.Keyword);
}

TEST(QvSyntax, KnownCodesAndUnknownKeywords)
{
    const std::pair<const char*, std::int32_t> syntaxes[] = {
        { "boolean", 1 },
        { "objectid", 6 },
        { "ipaddress", 0x40 },
        { "guage", 0x42 },
        { "counter64", 0x46 },
        { "uinteger", 0x47 },
        { "displaystr", 76 },
        { "inetaddress", 0x51 },
        { "bool8", 0xC1 },
        { "uint16", 0xC6 },
    };
    for (const auto& [keyword, code] : syntaxes)
        EXPECT_EQ(QvSyntaxCode(keyword), code) << keyword;

    EXPECT_EQ(QvSyntaxCode("DisplayStr"), SYNTAX_DISPLAYSTR) << "letter case is ignored";
    // Lookup ignores letter case but not spelling: the table spells it "guage", so "gauge" and the
    // empty keyword both give -1.
    EXPECT_EQ(QvSyntaxCode("gauge"), -1);
    EXPECT_EQ(QvSyntaxCode(""), -1);
    EXPECT_EQ(QvSyntaxKeyword(0x50), nullptr);

    // readwrite is the union of the read-only and write-only bits. A code carrying ACCESS_IMPLIED,
    // alone or with another bit, has no keyword.
    EXPECT_EQ(QvAccessCode("readwrite"), ACCESS_READONLY | ACCESS_WRITEONLY);
    EXPECT_EQ(QvAccessCode("invalid"), 0x20);
    EXPECT_EQ(QvAccessKeyword(ACCESS_IMPLIED), nullptr);
    EXPECT_EQ(QvAccessKeyword(ACCESS_READONLY | ACCESS_IMPLIED), nullptr);

    EXPECT_EQ(QvItemTypeCode("MVT_FMV"), 2);
    EXPECT_EQ(QvItemTypeKeyword(4), nullptr);
    EXPECT_TRUE(QvIsTableItemType(MVT_UMV));
    EXPECT_FALSE(QvIsTableItemType(MVT_SV));
}

} // namespace
