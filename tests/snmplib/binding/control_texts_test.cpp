/*
 * Tests the texts that join check boxes and combo-plus-edit pairs to a variable's value. A
 * two-item integer list drives a check box through QvOptionTicked and QvOptionTickedText, and the
 * boolean syntaxes do the same through QvBooleanTicked and QvBooleanText. For an OID, QvShowPart
 * shows a known prefix by its name, QvCompanionText gives the rest to an edit, and QvComboPartText
 * joins the two again before QvCollectedImage writes the value.
 */
#include "binding_support.h"

#include "snmplib/QvOptionList.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/binding/QvBindingImage.h"
#include "snmplib/binding/QvControlTexts.h"

#include <gtest/gtest.h>

namespace {

using binding::CodeOf;
using binding::Variable;

TEST(ControlTexts, CheckBoxThroughTwoItems)
{
    const QvOptionList::IntPair items[] = { { 0, "off" }, { 1, "on" }, { 0, nullptr } };
    const QvOptionList options(QvOptionList::IntegerValues, false, items);
    EXPECT_TRUE(QvOptionTicked(options, "on"));
    EXPECT_TRUE(QvOptionTicked(options, "1")); // the raw value selects too
    EXPECT_FALSE(QvOptionTicked(options, "off"));
    EXPECT_FALSE(QvOptionTicked(options, "7"));
    EXPECT_EQ(QvOptionTickedText(options, true), "on");
    EXPECT_EQ(QvOptionTickedText(options, false), "off");

    const QvOptionList::IntPair one[] = { { 0, "off" }, { 0, nullptr } };
    // A list with a single item cannot serve a check box: asking it for the ticked text raises
    // library code -520.
    EXPECT_EQ(
        CodeOf([&] { QvOptionTickedText(QvOptionList(QvOptionList::IntegerValues, false, one), true); }),
        -520);
}

TEST(ControlTexts, CheckBoxOfABoolean)
{
    for (const std::int32_t syntax : { SYNTAX_BOOLEAN, SYNTAX_BOOL8, SYNTAX_BOOL16 }) {
        EXPECT_TRUE(QvBooleanTicked(syntax, "true"));
        EXPECT_FALSE(QvBooleanTicked(syntax, "(NULL)"));
        EXPECT_EQ(QvBooleanText(syntax, true), "true");
        EXPECT_EQ(QvBooleanText(syntax, false), "false");
    }
    // Only the three boolean syntaxes are accepted; other syntaxes such as SYNTAX_INTEGER and
    // SYNTAX_UINT8 raise -517, both when reading and when writing.
    EXPECT_EQ(CodeOf([] { QvBooleanTicked(SYNTAX_INTEGER, "true"); }), -517);
    EXPECT_EQ(CodeOf([] { QvBooleanText(SYNTAX_UINT8, true); }), -517);
}

TEST(ControlTexts, PrefixInTheComboAndTheRestInTheEdit)
{
    const QvOptionList::TextPair items[] = { { "1.3.6.1.2.1", "Standard" }, { nullptr, nullptr } };
    QvOptionList options(QvOptionList::TextPrefixes, false, items);
    const UISnmpVar oid = Variable(SYNTAX_OBJECTID, "1.3.6.1.2.1.1.2");

    const QvShownPart shown = QvShowPart(oid, 0, SYNTAX_OBJECTID, &options);
    EXPECT_EQ(shown.Text, "Standard.1.2");
    const int selected = options.SelectIndex(shown.Text);
    EXPECT_EQ(selected, 0);
    // The edit gets what follows the selected item's name, with the joining dot dropped: item 0
    // and "Standard.1.2" give "1.2".
    const std::string companion = QvCompanionText(SYNTAX_OBJECTID, shown.Text, selected, options);
    EXPECT_EQ(companion, "1.2");

    QvCollectedImage image(oid);
    // Round trip: the selected item's text and the companion text are joined and written as part
    // 0, and the image must give back the original OID.
    image.WritePartText(0, SYNTAX_OBJECTID, &options,
        QvComboPartText(SYNTAX_OBJECTID, options.ItemAt(selected).Text, companion));
    EXPECT_EQ(image.ValueText(), "1.3.6.1.2.1.1.2");

    // Nothing left after the prefix, nothing selected, another syntax.
    EXPECT_EQ(QvCompanionText(SYNTAX_OBJECTID, "Standard", 0, options), "");
    // With no selection (-1), the whole shown text goes to the edit. For a display string only the
    // name is cut off and no dot is dropped, so joining puts no dot in between.
    EXPECT_EQ(QvCompanionText(SYNTAX_OBJECTID, "Other.1", -1, options), "Other.1");
    EXPECT_EQ(QvCompanionText(SYNTAX_DISPLAYSTR, "Standard/x", 0, options), "/x");
    EXPECT_EQ(QvComboPartText(SYNTAX_DISPLAYSTR, "Standard", "/x"), "Standard/x");
}

} // namespace
