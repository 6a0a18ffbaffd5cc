#include "panels/table_row_changes.h"

#include "toolkit/list_view.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>

namespace {

using Key = std::vector<std::string>;

std::vector<std::string> CellsOf(const toolkit::ListItem& item)
{
    std::vector<std::string> cells { item.Caption() };
    for (int i = 0; i < item.SubItemCount(); ++i)
        cells.push_back(item.SubItem(i));
    return cells;
}

Key KeyOf(const std::vector<std::string>& cells, const std::vector<int>& keyColumns)
{
    if (keyColumns.empty())
        return cells;
    Key key;
    for (const int column : keyColumns)
        key.push_back(column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[column] : "");
    return key;
}

// Brings a row that is still there up to date; returns the cells changed.
int UpdateRow(
    toolkit::ListItem& item, const std::vector<std::string>& before, const std::vector<std::string>& read)
{
    int changes = 0;
    for (std::size_t cell = 0; cell < read.size(); ++cell) {
        if (cell < before.size() && before[cell] == read[cell])
            continue;
        if (cell == 0)
            item.SetCaption(read[cell]);
        else if (cell < before.size())
            item.SetSubItem(static_cast<int>(cell) - 1, read[cell]);
        else
            item.AddSubItem(read[cell]);
        item.MarkChanged(static_cast<int>(cell), cell < before.size() ? before[cell] : std::string());
        ++changes;
    }
    return changes;
}

toolkit::ListItem InsertRow(toolkit::ListView& list, int index, const std::vector<std::string>& read)
{
    toolkit::ListItem item = list.InsertItem(index, read.empty() ? std::string() : read.front());
    for (std::size_t cell = 1; cell < read.size(); ++cell)
        item.AddSubItem(read[cell]);
    item.SetMark(toolkit::RowMark::New);
    return item;
}

} // namespace

int ApplyReadRows(toolkit::ListView& list, const ReadRows& rows, const std::vector<int>& keyColumns)
{
    // The rows as they stand, by their index; rows of equal index (in a
    // table known by all its texts) are matched in their order.
    struct Shown {
        toolkit::ListItem item;
        std::vector<std::string> cells;
        bool wasGone = false;
        bool matched = false;
    };
    std::vector<Shown> shown;
    shown.reserve(static_cast<std::size_t>(list.ItemCount()));
    std::map<Key, std::deque<std::size_t>> byKey;
    for (int i = 0; i < list.ItemCount(); ++i) {
        const toolkit::ListItem item = list.Item(i);
        shown.push_back({ item, CellsOf(item), item.Mark() == toolkit::RowMark::Gone, false });
        byKey[KeyOf(shown.back().cells, keyColumns)].push_back(shown.size() - 1);
    }
    list.ClearMarks();

    int changes = 0;
    toolkit::ListItem previous;
    for (const std::vector<std::string>& read : rows) {
        const auto found = byKey.find(KeyOf(read, keyColumns));
        if (found == byKey.end() || found->second.empty()) {
            previous = InsertRow(list, previous ? previous.Index() + 1 : 0, read);
            ++changes;
            continue;
        }
        Shown& row = shown[found->second.front()];
        found->second.pop_front();
        row.matched = true;
        changes += UpdateRow(row.item, row.cells, read);
        // A row that had gone and is back is as good as new.
        if (row.wasGone) {
            row.item.SetMark(toolkit::RowMark::New);
            ++changes;
        }
        previous = row.item;
    }

    for (Shown& row : shown) {
        if (row.matched)
            continue;
        if (row.wasGone) {
            list.RemoveItem(row.item);
        } else {
            row.item.SetMark(toolkit::RowMark::Gone);
            ++changes;
        }
    }
    return changes;
}

void MarkRowsNotCurrent(toolkit::ListView& list)
{
    std::set<int> gone;
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.Item(i).Mark() == toolkit::RowMark::Gone)
            gone.insert(i);
    list.ClearMarks();
    for (int i = 0; i < list.ItemCount(); ++i)
        list.Item(i).SetMark(gone.count(i) != 0 ? toolkit::RowMark::Gone : toolkit::RowMark::NotCurrent);
}
