/*
 * Shared test helpers. CodeOf runs an action and turns a thrown platform::Exception into its
 * help-context number, so tests can compare codes; exceptions of other types pass through.
 * Variable builds a UISnmpVar with a fixed access value and stores the given option-list pointer
 * as it is.
 */
#pragma once

#include "snmplib/UISnmpVar.h"

#include "platform/exception.h"

#include <cstdint>
#include <functional>
#include <string>

namespace binding {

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

inline UISnmpVar Variable(std::int32_t syntax, const std::string& value, QvOptionList* options = nullptr)
{
    UISnmpVar variable;
    variable.Syntax = syntax;
    variable.Access = 0x06;
    variable.Value = value;
    variable.OptionList = options;
    return variable;
}

} // namespace binding
