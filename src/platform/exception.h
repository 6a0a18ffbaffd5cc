#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The general exception of the program: a message for the person and a
// help-context number. The SNMP variable library raises it with its negative
// error code as the help context; conversion errors carry 0.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, int helpContext = 0)
        : std::runtime_error(message), m_helpContext(helpContext)
    {
    }

    int helpContext() const { return m_helpContext; }

private:
    int m_helpContext;
};

} // namespace platform
