#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QvOptionList;
struct UISnmpVar;

// The octet-image side of moving a variable's value into the controls of
// one binding and back. A binding is bound to a part of the variable: the
// part at an octet offset of the variable's octet image (QvPartialData.h),
// read in the binding's syntax. Offset 0 with the variable's own syntax is
// the whole value.
//
// Raises the library exception: -511 for a syntax without an octet image,
// -518 for a part shorter than its syntax needs, -519 for a part, bit or
// offset outside the value.

// Whether a binding stands for its variable's whole value.
bool QvIsWholeValue(const UISnmpVar& variable, int offset, std::int32_t bindingSyntax);

// What a binding shows.
struct QvShownPart {
    // The text for the controls: display text when OptionList is set.
    std::string Text;
    // The part's octets in the binding's syntax (whole value: the value's).
    std::string Image;
    // The option list in use for the binding's controls, or null.
    const QvOptionList* OptionList = nullptr;
};

// The part of a variable's value that a binding shows: the value text,
// taken back to the raw value through the variable's option list, as an
// octet image; for a part (offset not 0 or another syntax), the octets at
// the offset in the binding's syntax and their text; last the display text
// of the option list in use, which is the binding's own list, or for a
// whole-value binding without one the variable's.
QvShownPart QvShowPart(
    const UISnmpVar& variable, int offset, std::int32_t bindingSyntax, const QvOptionList* bindingOptions);

// Whether a check box bound to a bit of the image is ticked. Bit 0 is the
// most significant bit of octet 0: the octet is bitNumber div 8 and the mask
// 2^(7 - bitNumber mod 8). A bit outside the image (or negative) raises -519.
bool QvImageBit(const std::string& image, int bitNumber);

// Sets or clears a bit of a part image that check boxes build up; the image
// grows with zero octets until it holds the bit's octet. A negative bit, or
// one beyond the largest octet string (65535 octets), raises -519.
void QvSetImageBit(std::string& image, int bitNumber, bool ticked);

// The octet image of one variable while its bindings are collected: build
// it for a variable that has at least one binding, write each binding's part
// into it in binding order, then take the new value text.
//
// A whole-value binding replaces the value entirely (an octet string edited
// from four octets down to two has two); a part keeps the octets of the old
// value before and beyond it. A displaystr variable starts from the empty
// value. The old value is turned into octets only when a part needs it, so a
// value that the bindings replace entirely is never read.
class QvCollectedImage {
public:
    // Takes what it needs of the variable; the variable may change after.
    explicit QvCollectedImage(const UISnmpVar& variable);

    // The option list that turns a binding's display text into its raw
    // value: the binding's own, or for a whole-value binding without one,
    // the variable's.
    const QvOptionList* OptionListFor(
        int offset, std::int32_t bindingSyntax, const QvOptionList* bindingOptions) const;

    // Writes the part a binding's controls give as a text: the display text
    // goes back to the raw value through OptionListFor, then to octets in
    // the binding's syntax.
    void WritePartText(int offset, std::int32_t bindingSyntax, const QvOptionList* bindingOptions,
        const std::string& partText);

    // Writes a part image built by check boxes bound to bits (QvSetImageBit)
    // at the offset. It covers only the octets of its bits, so it never
    // replaces the value: the octets beyond it stay.
    void WritePartImage(int offset, const std::string& partImage);

    // The value text of the image in the variable's syntax, as display text
    // of the variable's option list when it has one.
    std::string ValueText() const;

    // The octets collected so far (the old value's where nothing was written).
    const std::string& Image() const;

private:
    void CopyIntoImage(int offset, const std::string& part);

    std::string m_valueText;
    std::int32_t m_syntax;
    const QvOptionList* m_optionList;
    // Unset until a part needs the old value's octets.
    mutable std::optional<std::string> m_image;
};
