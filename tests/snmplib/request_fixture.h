#pragma once

#include "snmplib/QvOptionList.h"
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvSyntax.h"

#include "platform/exception.h"

#include <functional>
#include <string>
#include <vector>

namespace conversions {

// One variable of a test list.
struct TestVar {
    std::int32_t Syntax = SYNTAX_INTEGER;
    std::int32_t Access = ACCESS_READONLY;
    const char* Value = nullptr;
    const char* ReadExpression = nullptr;
    const char* WriteExpression = nullptr;
    QvOptionList* OptionList = nullptr;
};

// Gives the request a list of the variables, all under one column OID.
inline void UseVars(QvSNMPRequest& request, const std::vector<TestVar>& vars, std::uint8_t itemType = SVT_SV,
    int keyCount = 0)
{
    std::vector<UISnmpVarDef> definitions;
    for (const TestVar& var : vars) {
        definitions.push_back(UISnmpVarDef { "1.3.6.1.4.1.64999.9.1", "column", var.Syntax, var.Access,
            var.OptionList, var.ReadExpression, var.WriteExpression, nullptr, var.Value, nullptr });
    }
    definitions.push_back({});
    request.VarList = QvSNMPVarList(definitions.data(), itemType, keyCount);
}

// The library code an action raises, 0 when it raises nothing.
inline int CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Exception& error) {
        return error.helpContext();
    }
    return 0;
}

// Octets from hex text ("41 42"), as std::string.
std::string Hex(const std::string& text);

} // namespace conversions
