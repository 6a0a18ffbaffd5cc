/*
 * Moves a variable's value between its display text and an octet image so that a binding can show
 * or edit one part of it. QvShowPart reads the value: display text goes back to the raw value
 * through the variable's option list, is packed into an image, is cut at the binding's offset in
 * the binding's syntax when it is a part, and is turned back into text and display text.
 * QvCollectedImage goes the other way. It keeps the old value text and packs it only when a part
 * must be copied into it; a whole-value write replaces the image, and ValueText unpacks the final
 * image. Call its methods in the order construct, write parts in binding order, then ValueText.
 * QvImageBit and QvSetImageBit read and set single bits of an image, most significant bit first.
 */
#include "snmplib/binding/QvBindingImage.h"

#include "snmplib/QvMessages.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvPartialData.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/UISnmpVar.h"

namespace {

// Raised for a negative or too large bit or offset.
constexpr int OutOfRange = -519;

// The longest octet string an SNMP value can carry; bits and offsets beyond
// it would only make the image grow without ever reaching the agent.
constexpr int LongestImage = 65535;

// Without an option list the text already is the raw value and passes through unchanged.
std::string RawValue(const std::string& text, const QvOptionList* options)
{
    return options != nullptr ? options->TextToValue(text) : text;
}

} // namespace

bool QvIsWholeValue(const UISnmpVar& variable, int offset, std::int32_t bindingSyntax)
{
    return offset == 0 && bindingSyntax == variable.Syntax;
}

QvShownPart QvShowPart(
    const UISnmpVar& variable, int offset, std::int32_t bindingSyntax, const QvOptionList* bindingOptions)
{
    QvShownPart shown;
    shown.Text = RawValue(variable.Value, variable.OptionList);
    shown.Image = QvPackPartial(variable.Syntax, shown.Text);
    shown.OptionList = bindingOptions;
    // A part's text is in the binding's syntax, so the variable's option list never applies to it;
    // only the binding's own list can.
    if (!QvIsWholeValue(variable, offset, bindingSyntax)) {
        shown.Image = QvSlicePartial(shown.Image, offset, bindingSyntax);
        shown.Text = QvUnpackPartial(bindingSyntax, shown.Image);
    } else if (shown.OptionList == nullptr) {
        shown.OptionList = variable.OptionList;
    }
    if (shown.OptionList != nullptr)
        shown.Text = shown.OptionList->ValueToText(shown.Text);
    return shown;
}

bool QvImageBit(const std::string& image, int bitNumber)
{
    // Reading checks against the current image size. In a 2-octet image, bit 20 is in octet 2, so
    // it raises.
    if (bitNumber < 0 || static_cast<std::size_t>(bitNumber / 8) >= image.size())
        QvRaise(OutOfRange);
    const auto octet = static_cast<unsigned char>(image[static_cast<std::size_t>(bitNumber / 8)]);
    // Example: bit 10 is in octet 1 with mask 0x80 >> 2 = 0x20.
    return (octet & (0x80u >> (bitNumber % 8))) != 0;
}

void QvSetImageBit(std::string& image, int bitNumber, bool ticked)
{
    // Setting checks only the size limit, because the image grows to fit. Bit 524279 (octet 65534)
    // is the highest accepted. The sign test comes first, so a negative bit never reaches the
    // division.
    if (bitNumber < 0 || bitNumber / 8 >= LongestImage)
        QvRaise(OutOfRange);
    const auto octet = static_cast<std::size_t>(bitNumber / 8);
    // An empty image with bit 9 set grows to 2 octets, and octet 0 stays zero.
    if (image.size() <= octet)
        image.resize(octet + 1, '\0');
    const auto mask = static_cast<unsigned char>(0x80u >> (bitNumber % 8));
    auto value = static_cast<unsigned char>(image[octet]);
    // The ~ operator promotes the mask to int, so the result is cast back to one octet.
    value = ticked ? static_cast<unsigned char>(value | mask) : static_cast<unsigned char>(value & ~mask);
    image[octet] = static_cast<char>(value);
}

QvCollectedImage::QvCollectedImage(const UISnmpVar& variable)
    : m_valueText(variable.Value)
    , m_syntax(variable.Syntax)
    , m_optionList(variable.OptionList)
{
    // The image starts empty, so the old display text is never packed.
    if (m_syntax == SYNTAX_DISPLAYSTR)
        m_image.emplace();
}

const QvOptionList* QvCollectedImage::OptionListFor(
    int offset, std::int32_t bindingSyntax, const QvOptionList* bindingOptions) const
{
    // This is the same choice QvShowPart makes: only a whole-value binding without its own list
    // uses the variable's list.
    if (bindingOptions == nullptr && offset == 0 && bindingSyntax == m_syntax)
        return m_optionList;
    return bindingOptions;
}

void QvCollectedImage::WritePartText(
    int offset, std::int32_t bindingSyntax, const QvOptionList* bindingOptions, const std::string& partText)
{
    const std::string part = QvPackPartial(
        bindingSyntax, RawValue(partText, OptionListFor(offset, bindingSyntax, bindingOptions)));
    // A whole value replaces the image, so a value edited shorter stays shorter; a part is copied
    // over the old octets.
    if (offset == 0 && bindingSyntax == m_syntax)
        m_image = part;
    else
        CopyIntoImage(offset, part);
}

void QvCollectedImage::WritePartImage(int offset, const std::string& partImage)
{
    CopyIntoImage(offset, partImage);
}

std::string QvCollectedImage::ValueText() const
{
    // If nothing was written, Image() packs the old value, so the text round-trips through the
    // option list.
    const std::string text = QvUnpackPartial(m_syntax, Image());
    return m_optionList != nullptr ? m_optionList->ValueToText(text) : text;
}

const std::string& QvCollectedImage::Image() const
{
    // The image is packed on first use. Because m_image is mutable, a const call can fill it.
    if (!m_image)
        m_image = QvPackPartial(m_syntax, RawValue(m_valueText, m_optionList));
    return *m_image;
}

void QvCollectedImage::CopyIntoImage(int offset, const std::string& part)
{
    // Offsets 0 through 65535 are accepted.
    if (offset < 0 || offset > LongestImage)
        QvRaise(OutOfRange);
    // This call fills m_image with the old value's octets before the write; without it, the next
    // line would dereference an empty optional.
    Image();
    std::string& image = *m_image;
    const auto start = static_cast<std::size_t>(offset);
    // Example: a 4-octet image with a 2-octet part at offset 6 grows to 8 octets, and octets 4 and
    // 5 are zero.
    if (image.size() < start + part.size())
        image.resize(start + part.size(), '\0');
    // Exactly part.size() octets are overwritten; the octets after them stay as they were.
    image.replace(start, part.size(), part);
}
