#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// The bytes of one fuzz input, taken apart from the front: a target that
// needs a few parameters reads them as leading lines and hands the rest to
// the code under test, so a seed stays a readable text file.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size)
    {
    }

    // The text up to the next "\n" (without it); the whole rest when there is none.
    std::string line()
    {
        const std::size_t end = m_rest.find('\n');
        const std::string_view taken = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return std::string(taken);
    }

    // One byte as a number, 0 when none is left.
    std::uint8_t byte()
    {
        if (m_rest.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }

    bool empty() const { return m_rest.empty(); }
    std::string rest() const { return std::string(m_rest); }

private:
    std::string_view m_rest;
};

} // namespace fuzzing
