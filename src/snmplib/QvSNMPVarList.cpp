#include "snmplib/QvSNMPVarList.h"

#include <algorithm>
#include <utility>

QvSNMPVarList::QvSNMPVarList(const UISnmpVarDef* definitions, std::uint8_t itemType, std::int32_t keyCount)
    : KeyCount(keyCount)
    , ItemType(itemType)
{
    AppendDefinitions(definitions);
}

QvSNMPVarList::QvSNMPVarList(const QvSNMPVarList& other)
    : KeyCount(other.KeyCount)
    , ItemType(other.ItemType)
    , Name(other.Name)
{
    CopyVarsFrom(other);
}

QvSNMPVarList& QvSNMPVarList::operator=(const QvSNMPVarList& other)
{
    if (this == &other)
        return *this;
    // The variables go, and with them the option lists this list owned for
    // them; an owned list that a variable of the source refers to stays.
    std::vector<std::unique_ptr<QvOptionList>> previous = std::move(OptionLists);
    OptionLists.clear();
    Vars.clear();
    ItemType = other.ItemType;
    KeyCount = other.KeyCount;
    Name = other.Name;
    CopyVarsFrom(other);
    for (auto& list : previous) {
        const bool referred = std::any_of(Vars.begin(), Vars.end(),
            [&](const std::unique_ptr<UISnmpVar>& var) { return var->OptionList == list.get(); });
        if (referred)
            OptionLists.push_back(std::move(list));
    }
    return *this;
}

void QvSNMPVarList::CopyVarsFrom(const QvSNMPVarList& other)
{
    // Source-owned option lists are copied once each, however many variables share them.
    std::vector<std::pair<const QvOptionList*, QvOptionList*>> copied;
    Vars.reserve(other.Vars.size());
    for (const auto& source : other.Vars) {
        auto var = std::make_unique<UISnmpVar>(*source);
        if (var->OptionList != nullptr && other.OwnsOptionList(var->OptionList)) {
            const auto found = std::find_if(copied.begin(), copied.end(),
                [&](const auto& entry) { return entry.first == source->OptionList; });
            if (found != copied.end()) {
                var->OptionList = found->second;
            } else {
                OptionLists.push_back(std::make_unique<QvOptionList>(*source->OptionList));
                copied.emplace_back(source->OptionList, OptionLists.back().get());
                var->OptionList = OptionLists.back().get();
            }
        }
        Vars.push_back(std::move(var));
    }
}

bool QvSNMPVarList::OwnsOptionList(const QvOptionList* list) const
{
    return std::any_of(OptionLists.begin(), OptionLists.end(),
        [list](const std::unique_ptr<QvOptionList>& owned) { return owned.get() == list; });
}

void QvSNMPVarList::AppendDefinitions(const UISnmpVarDef* definitions)
{
    if (definitions == nullptr)
        return;
    std::size_t added = 0;
    while (definitions[added].Oid != nullptr)
        ++added;
    if (added == 0)
        return;
    Vars.reserve(Vars.size() + added);
    for (std::size_t i = 0; i < added; ++i)
        Vars.push_back(std::make_unique<UISnmpVar>(UISnmpVar::FromDefinition(definitions[i])));
}

bool QvSNMPVarList::IsReadable(int index) const
{
    const std::int32_t access = Var(index).Access;
    return (access & ACCESS_INVALID) == 0 && (access & ACCESS_READONLY) != 0;
}

bool QvSNMPVarList::IsWritable(int index) const
{
    const std::int32_t access = Var(index).Access;
    if ((access & ACCESS_INVALID) != 0)
        return false;
    return (access & ACCESS_WRITEONLY) != 0 || (IsTable() && index < KeyCount);
}

bool QvSNMPVarList::IsShown(int index) const
{
    const std::int32_t access = Var(index).Access;
    return (access & (ACCESS_INVALID | ACCESS_HIDDEN)) == 0
        && (access & (ACCESS_NOTACCESS | ACCESS_DERIVED | ACCESS_READONLY)) != 0;
}

bool QvSNMPVarList::IsHiddenInTable(int index) const
{
    const std::int32_t access = Var(index).Access;
    return access == ACCESS_WRITEONLY || (access & (ACCESS_INVALID | ACCESS_HIDDEN)) != 0;
}

bool QvSNMPVarList::IsImplied(int index) const
{
    return (Var(index).Access & ACCESS_IMPLIED) != 0;
}

int QvSNMPVarList::ShownCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += IsShown(i) ? 1 : 0;
    return count;
}

int QvSNMPVarList::HiddenInTableCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += IsHiddenInTable(i) ? 1 : 0;
    return count;
}
