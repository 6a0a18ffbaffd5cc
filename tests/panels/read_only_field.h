#pragma once

// What a person does with a read-only field of a shown window: clicks into
// it, selects it all and copies it, moves the caret to its end, and what a
// tool tip and a screen reader give of it.

#include <QWidget>

#include <string>

namespace toolkit {
class Edit;
}

namespace panelstest {

// Expects the field to be read-only, to take the focus by a click, to copy
// the whole value after Ctrl+A and to give it whole as its tool tip and its
// accessible value.
void ExpectReadAndCopiedWhole(toolkit::Edit& field, const std::string& value);

// Widens the window by the pixels and lets it lay itself out.
void WidenWindow(QWidget& window, int pixels);

} // namespace panelstest
