#pragma once

#include "snmplib/QvSNMPVarList.h"
#include "snmplib/UISnmpVar.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The device menu's catalogue: for every entry the definition array of the
// objects it reads and the two list parameters its command passes with it.
// All objects lie under DeviceMibRoot; a table column is
// DeviceMibRoot.T.1.C with T the table number and C the column number.

inline constexpr const char* DeviceMibRoot = "1.3.6.1.4.1.64999.50.1.1.1.1";

struct TableDefinition {
    std::string MenuItemName; // component name of the menu item, e.g. "DiskInformation1"
    std::string MenuCaption; // e.g. "Disk Information Table"
    std::string WindowCaptionPrefix; // the device address follows it in the window caption
    int TableNumber = 0; // T; 0 for the agent version group (a scalar)
    std::uint8_t ItemType = SVT_SV;
    std::int32_t KeyCount = 0;
    const UISnmpVarDef* Defs = nullptr; // ends with a record whose Oid is null
    int DefCount = 0; // records before the end record

    // Tables go into a table panel, the agent version group into an editor panel.
    bool IsTable() const { return ItemType != SVT_SV; }
};

// The agent version group first, then the eighteen tables in menu order.
// Built once, on first use; the definition arrays live as long as the program.
const std::vector<TableDefinition>& DeviceTables();

// The entry with this menu caption, or null.
const TableDefinition* FindTableByCaption(std::string_view menuCaption);

// A fresh variable list of the entry's definitions with its item type and key count.
QvSNMPVarList BuildVarList(const TableDefinition& table);
