#include "toolkit/shown_text.h"

#include "platform/display_text.h"

#include <algorithm>

namespace toolkit {

QString shownText(const QString& value)
{
    // The common case, a plain text, costs one pass and no copy.
    const bool plain = std::none_of(
        value.cbegin(), value.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (plain)
        return value;
    return QString::fromStdString(platform::displayText(value.toStdString()));
}

} // namespace toolkit
