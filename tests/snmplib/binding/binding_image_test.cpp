#include "binding_support.h"

#include "snmplib/QvOptionList.h"
#include "snmplib/QvPartialData.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvBindingImage.h"
#include "snmplib/binding/QvMultiEditForms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using binding::CodeOf;
using binding::Variable;

const QvOptionList::IntPair upDown[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };

std::string Octets(const std::string& hex)
{
    return QvPackPartial(SYNTAX_OCTETSTR, hex);
}

TEST(BindingImage, WholeValueShowsTheValueText)
{
    const UISnmpVar address = Variable(SYNTAX_IPADDRESS, "10.0.0.1");
    const QvShownPart shown = QvShowPart(address, 0, SYNTAX_IPADDRESS, nullptr);
    EXPECT_EQ(shown.Text, "10.0.0.1");
    EXPECT_EQ(QvHexText(shown.Image), "0A 00 00 01");
    EXPECT_EQ(shown.OptionList, nullptr);
}

TEST(BindingImage, PartShowsTheOctetsAtItsOffset)
{
    const UISnmpVar block = Variable(SYNTAX_OCTETSTR, "01 02 03 04 05 06");
    const QvShownPart word = QvShowPart(block, 2, SYNTAX_UINT16, nullptr);
    EXPECT_EQ(word.Text, "772"); // 03 04, most significant first
    EXPECT_EQ(QvHexText(word.Image), "03 04");
    // The variable's own syntax at another offset is a part too: the rest.
    EXPECT_EQ(QvShowPart(block, 4, SYNTAX_OCTETSTR, nullptr).Text, "05 06");
    EXPECT_EQ(CodeOf([&] { QvShowPart(block, 5, SYNTAX_UINT16, nullptr); }), -519);
    EXPECT_EQ(CodeOf([&] { QvShowPart(block, 0, SYNTAX_DATETIME, nullptr); }), -519);
}

TEST(BindingImage, OptionListInUse)
{
    QvOptionList options(QvOptionList::IntegerValues, false, upDown);
    // Whole value without a list of its own: the variable's list.
    const UISnmpVar state = Variable(SYNTAX_INTEGER, "down", &options);
    const QvShownPart whole = QvShowPart(state, 0, SYNTAX_INTEGER, nullptr);
    EXPECT_EQ(whole.Text, "down");
    EXPECT_EQ(whole.OptionList, &options);
    EXPECT_EQ(QvHexText(whole.Image), "02 00 00 00");

    // A part uses its binding's list only.
    const UISnmpVar flags = Variable(SYNTAX_OCTETSTR, "00 02");
    EXPECT_EQ(QvShowPart(flags, 1, SYNTAX_UINT8, &options).Text, "down");
    EXPECT_EQ(QvShowPart(flags, 1, SYNTAX_UINT8, nullptr).Text, "2");
    EXPECT_EQ(QvShowPart(flags, 1, SYNTAX_UINT8, nullptr).OptionList, nullptr);
}

TEST(BindingImage, BitsOfTheImage)
{
    const std::string image = Octets("A5");
    std::vector<int> ticked;
    for (int bit = 0; bit < 8; ++bit) {
        if (QvImageBit(image, bit))
            ticked.push_back(bit);
    }
    EXPECT_EQ(ticked, (std::vector<int> { 0, 2, 5, 7 }));
    // Bits 0 and 9 of a one-octet value: bit 9 lies beyond it.
    EXPECT_EQ(CodeOf([&] { QvImageBit(image, 0); }), 0);
    EXPECT_EQ(CodeOf([&] { QvImageBit(image, 9); }), -519);
    EXPECT_EQ(CodeOf([&] { QvImageBit(image, -1); }), -519);
    EXPECT_EQ(CodeOf([&] { QvImageBit("", 0); }), -519);
}

TEST(BindingImage, BitPartGrowsWithZeroOctets)
{
    std::string part;
    QvSetImageBit(part, 9, true);
    EXPECT_EQ(QvHexText(part), "00 40");
    QvSetImageBit(part, 0, true);
    EXPECT_EQ(QvHexText(part), "80 40");
    QvSetImageBit(part, 9, false);
    QvSetImageBit(part, 1, false);
    EXPECT_EQ(QvHexText(part), "80 00");
    EXPECT_EQ(CodeOf([&] { QvSetImageBit(part, -1, true); }), -519);
    EXPECT_EQ(CodeOf([&] { QvSetImageBit(part, 2147483647, true); }), -519);
    EXPECT_EQ(part.size(), 2u);
}

TEST(BindingImage, CheckBoxBitsCollectIntoTheValue)
{
    // Boxes for bits 0 (ticked) and 9 (not) of a one-octet value: it grows
    // to two octets.
    UISnmpVar flags = Variable(SYNTAX_OCTETSTR, "FF");
    std::string part;
    QvSetImageBit(part, 0, true);
    QvSetImageBit(part, 9, false);
    QvCollectedImage image(flags);
    image.WritePartImage(0, part);
    EXPECT_EQ(image.ValueText(), "80 00");

    // Bit boxes cover only their octets: the octets beyond them stay.
    flags.Value = "FF FF FF";
    QvCollectedImage longer(flags);
    longer.WritePartImage(0, part);
    EXPECT_EQ(longer.ValueText(), "80 00 FF");
}

TEST(BindingImage, WholeValueReplacesTheOldValue)
{
    struct Case {
        std::int32_t syntax;
        const char* old;
        const char* part;
        const char* value;
    };
    const Case cases[] = {
        { SYNTAX_OCTETSTR, "01 02 03 04", "0102", "01 02" },
        { SYNTAX_BITSTR, "FF FF", "80", "80" },
        { SYNTAX_OPAQUE, "01 02 03", "", "(NULL)" },
        { SYNTAX_BITLIST, "FF FF", "e8", "E8" },
        { SYNTAX_OBJECTID, "1.3.6.1.4.1", "1.3", "1.3" },
        { SYNTAX_DISPLAYSTR, "a long text", "short", "short" },
        { SYNTAX_INETADDRESS, "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01", "10.0.0.1", "10.0.0.1" },
        { SYNTAX_INTEGER, "7", "-1", "-1" },
    };
    for (const Case& c : cases) {
        QvCollectedImage image(Variable(c.syntax, c.old));
        image.WritePartText(0, c.syntax, nullptr, c.part);
        EXPECT_EQ(image.ValueText(), c.value) << "syntax " << c.syntax;
    }
}

TEST(BindingImage, PartKeepsTheOctetsAroundIt)
{
    const UISnmpVar block = Variable(SYNTAX_OCTETSTR, "01 02 03 04");
    QvCollectedImage inside(block);
    inside.WritePartText(1, SYNTAX_UINT8, nullptr, "255");
    EXPECT_EQ(inside.ValueText(), "01 FF 03 04");

    // A part past the end lengthens the value with zero octets.
    QvCollectedImage beyond(block);
    beyond.WritePartText(5, SYNTAX_UINT16, nullptr, "258");
    EXPECT_EQ(beyond.ValueText(), "01 02 03 04 00 01 02");

    // The variable's own syntax at an offset is a part as well.
    QvCollectedImage tail(block);
    tail.WritePartText(2, SYNTAX_OCTETSTR, nullptr, "AA");
    EXPECT_EQ(tail.ValueText(), "01 02 AA 04");

    // Several bindings write in turn over the same image.
    QvCollectedImage both(block);
    both.WritePartText(0, SYNTAX_OCTETSTR, nullptr, "10 20 30");
    both.WritePartText(2, SYNTAX_UINT8, nullptr, "64");
    EXPECT_EQ(both.ValueText(), "10 20 40");

    EXPECT_EQ(CodeOf([&] { QvCollectedImage(block).WritePartText(-1, SYNTAX_UINT8, nullptr, "1"); }), -519);
    EXPECT_EQ(CodeOf([&] { QvCollectedImage(block).WritePartImage(70000, "\x01"); }), -519);
}

TEST(BindingImage, DisplayTextStartsEmpty)
{
    // A part of a display text at an offset: the old text is gone, the
    // octets before the part are zero.
    QvCollectedImage image(Variable(SYNTAX_DISPLAYSTR, "hello"));
    image.WritePartText(2, SYNTAX_UINT8, nullptr, "65");
    EXPECT_EQ(QvHexText(image.Image()), "00 00 41");
}

TEST(BindingImage, CollectThroughOptionLists)
{
    QvOptionList options(QvOptionList::IntegerValues, false, upDown);
    QvCollectedImage whole(Variable(SYNTAX_INTEGER, "up", &options));
    EXPECT_EQ(whole.OptionListFor(0, SYNTAX_INTEGER, nullptr), &options);
    whole.WritePartText(0, SYNTAX_INTEGER, nullptr, "down");
    EXPECT_EQ(QvHexText(whole.Image()), "02 00 00 00");
    EXPECT_EQ(whole.ValueText(), "down");

    QvCollectedImage part(Variable(SYNTAX_OCTETSTR, "00 00"));
    EXPECT_EQ(part.OptionListFor(1, SYNTAX_UINT8, nullptr), nullptr);
    part.WritePartText(1, SYNTAX_UINT8, &options, "up");
    EXPECT_EQ(part.ValueText(), "00 01");
}

TEST(BindingImage, ValueReplacedEntirelyIsNeverRead)
{
    // Before a write every value text is emptied; an empty text is no date,
    // but a whole-value binding does not need the old value.
    QvCollectedImage image(Variable(SYNTAX_BCDATETIME, ""));
    image.WritePartText(0, SYNTAX_BCDATETIME, nullptr, "2024/05/06 07:07:30");
    EXPECT_EQ(image.ValueText(), "2024/05/06 07:07:30");
    // Without a binding that writes, the old value stays as it reads.
    EXPECT_EQ(QvCollectedImage(Variable(SYNTAX_OCTETSTR, "01 02")).ValueText(), "01 02");
}

// An IP address bound to four edits, shown and collected as the controller
// does it.
TEST(BindingImage, AddressInFourEditsRoundTrip)
{
    std::vector<std::string> edits = { "1", "2", "3", "4" };
    const auto show = [&edits](const UISnmpVar& variable) {
        const QvShownPart shown = QvShowPart(variable, 0, SYNTAX_IPADDRESS, nullptr);
        const std::vector<std::string> texts
            = QvMultiEditTexts(SYNTAX_IPADDRESS, shown.Text, shown.Image, static_cast<int>(edits.size()));
        for (std::size_t i = 0; i < texts.size(); ++i)
            edits[i] = texts[i];
    };
    show(Variable(SYNTAX_IPADDRESS, "(NULL)"));
    EXPECT_EQ(edits, (std::vector<std::string> { "1", "2", "3", "4" }));
    show(Variable(SYNTAX_IPADDRESS, "10.0.0.1"));
    EXPECT_EQ(edits, (std::vector<std::string> { "10", "0", "0", "1" }));

    QvCollectedImage image(Variable(SYNTAX_IPADDRESS, ""));
    image.WritePartText(0, SYNTAX_IPADDRESS, nullptr, QvMultiEditPartText(SYNTAX_IPADDRESS, edits));
    EXPECT_EQ(image.ValueText(), "10.0.0.1");
}

} // namespace
