#pragma once

#include "snmplib/QvOptionList.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/UISnmpVar.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An ordered list of owned variable copies: the unit that one request reads
// or writes. Variable positions never change once a variable is in the list
// (the request engine, the controls and the list views address variables by
// position), and a variable stays at the same address for the list's life.
//
// In a table list (MVT_FMV, MVT_UMV) the first KeyCount variables are the
// index columns in index order.
class QvSNMPVarList {
public:
    // Put after every Oid with a "." when not empty (MVT_SV: the row to read or write).
    std::string Instance;
    // Number of leading variables that form the table index.
    std::int32_t KeyCount = 0;
    std::uint8_t ItemType = SVT_SV;
    // Name used in request log lines.
    std::string Name;
    // Option lists belonging to this list, which its variables may refer to.
    std::vector<std::unique_ptr<QvOptionList>> OptionLists;

    QvSNMPVarList() = default;
    // A list of the definitions up to the record with a null Oid.
    QvSNMPVarList(const UISnmpVarDef* definitions, std::uint8_t itemType, std::int32_t keyCount);

    // Copying takes ItemType, KeyCount, Name and a deep copy of every variable;
    // Instance stays the target's own (empty for a new list). A variable that
    // refers to an option list owned by the source refers to the target's own
    // copy of it afterwards, so the copy never depends on the source staying
    // alive. Assignment releases the option lists the target owned unless a
    // copied variable still refers to one, so repeated assignment never grows
    // the list. There are deliberately no move operations:
    // assigning a temporary keeps these rules too.
    QvSNMPVarList(const QvSNMPVarList& other);
    QvSNMPVarList& operator=(const QvSNMPVarList& other);
    ~QvSNMPVarList() = default;

    // Adds a copy of each definition up to the record with a null Oid behind
    // the present variables. A null array or one that ends at once changes nothing.
    void AppendDefinitions(const UISnmpVarDef* definitions);

    int Count() const { return static_cast<int>(Vars.size()); }

    // Callers keep to 0..Count()-1.
    UISnmpVar& Var(int index)
    {
        assert(index >= 0 && index < Count());
        return *Vars[static_cast<std::size_t>(index)];
    }
    const UISnmpVar& Var(int index) const
    {
        assert(index >= 0 && index < Count());
        return *Vars[static_cast<std::size_t>(index)];
    }

    bool IsTable() const { return QvIsTableItemType(ItemType); }

    // Requested by reads: "invalid" clear and the read bit set.
    bool IsReadable(int index) const;
    // Sent by writes: "invalid" clear, and the write bit set or, in a table
    // list, a key position (a key is written as part of the row instance).
    bool IsWritable(int index) const;
    // A visible column: "invalid" and "hidden" clear, and "notaccess",
    // "derived" or the read bit set.
    bool IsShown(int index) const;
    int ShownCount() const;
    // Kept out of sight in a table display: access exactly "writeonly", or
    // "invalid" or "hidden" set.
    bool IsHiddenInTable(int index) const;
    int HiddenInTableCount() const;
    // The implied-length bit.
    bool IsImplied(int index) const;

private:
    void CopyVarsFrom(const QvSNMPVarList& other);
    bool OwnsOptionList(const QvOptionList* list) const;

    std::vector<std::unique_ptr<UISnmpVar>> Vars;
};
