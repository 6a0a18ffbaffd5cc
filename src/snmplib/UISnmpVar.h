#pragma once

#include <cstdint>
#include <string>

class QvOptionList;

// One record of a constant definition array. An array ends with a record
// whose Oid is null, so `{}` ends it. Texts other than Oid may be null.
struct UISnmpVarDef {
    const char* Oid = nullptr; // without instance; for a table the column OID
    const char* Caption = nullptr; // display name, the column header of a table
    std::int32_t Syntax = 0; // SYNTAX_... (snmplib/QvSyntax.h)
    std::int32_t Access = 0; // ACCESS_... bits
    QvOptionList* OptionList = nullptr; // not owned
    const char* ReadExpression = nullptr;
    const char* WriteExpression = nullptr;
    const char* ExtraText = nullptr;
    const char* Value = nullptr; // initial value
    const char* LastOid = nullptr; // initial last OID
};

// One SNMP variable as a variable list holds it: every text is its own copy.
// An optional text that the definition does not give is empty; an empty
// expression means there is none.
struct UISnmpVar {
    std::string Oid;
    std::string Caption;
    std::int32_t Syntax = 0;
    std::int32_t Access = 0;
    // Maps raw values to display texts; not owned by the variable.
    QvOptionList* OptionList = nullptr;
    std::string ReadExpression; // applied after a read
    std::string WriteExpression; // applied before a write
    std::string ExtraText; // carried along, read by no library operation
    std::string Value; // current value as display text
    std::string LastOid; // full OID of the last value received; empty before the first read

    static UISnmpVar FromDefinition(const UISnmpVarDef& definition)
    {
        const auto text = [](const char* p) { return p != nullptr ? std::string(p) : std::string(); };
        return UISnmpVar { text(definition.Oid), text(definition.Caption), definition.Syntax,
            definition.Access, definition.OptionList, text(definition.ReadExpression),
            text(definition.WriteExpression), text(definition.ExtraText), text(definition.Value),
            text(definition.LastOid) };
    }
};
