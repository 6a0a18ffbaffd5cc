#include "reader/table_caption.h"

#include "platform/ascii_text.h"

std::vector<const TableDefinition*> TablesNamedBy(const std::string& text)
{
    std::vector<const TableDefinition*> beginning;
    if (text.empty())
        return beginning;
    for (const TableDefinition& table : DeviceTables()) {
        const std::string& caption = table.MenuCaption;
        // A whole caption wins over the longer captions it begins.
        if (platform::equalsIgnoringCase(caption, text))
            return { &table };
        if (caption.size() > text.size()
            && platform::equalsIgnoringCase(std::string_view(caption).substr(0, text.size()), text))
            beginning.push_back(&table);
    }
    return beginning;
}
