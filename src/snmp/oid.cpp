#include "snmp/oid.h"

#include <algorithm>
#include <charconv>

namespace snmp {

Oid::Oid(std::string_view dotted)
{
    if (dotted.starts_with('.'))
        dotted.remove_prefix(1);
    if (dotted.empty())
        return;

    // Parsed for every varbind of every answer: one allocation, not one per
    // growth of the vector.
    m_subids.reserve(static_cast<std::size_t>(std::count(dotted.begin(), dotted.end(), '.')) + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = dotted.find('.', start);
        const std::string_view part
            = dotted.substr(start, dot == std::string_view::npos ? dotted.npos : dot - start);
        std::uint32_t subid = 0;
        const char* const end = part.data() + part.size();
        // from_chars takes neither blanks nor a '+', and rejects an unsigned
        // value with a '-' and one beyond 32 bits.
        const auto [ptr, ec] = std::from_chars(part.data(), end, subid);
        if (part.empty() || ec != std::errc() || ptr != end) {
            m_subids.clear();
            m_valid = false;
            return;
        }
        m_subids.push_back(subid);
        if (dot == std::string_view::npos)
            return;
        start = dot + 1;
    }
}

Oid::Oid(std::vector<std::uint32_t> subids)
    : m_subids(std::move(subids))
{
}

Oid::Oid(std::initializer_list<std::uint32_t> subids)
    : m_subids(subids)
{
}

std::string Oid::get_printable() const
{
    std::string text;
    // Ten digits and a dot at most for each sub-identifier.
    text.reserve(m_subids.size() * 11);
    char digits[16];
    for (std::size_t i = 0; i < m_subids.size(); ++i) {
        if (i > 0)
            text += '.';
        const auto written = std::to_chars(digits, digits + sizeof digits, m_subids[i]).ptr;
        text.append(digits, written);
    }
    return text;
}

int Oid::nCompare(std::size_t n, const Oid& other) const
{
    const auto ourEnd = m_subids.begin() + static_cast<std::ptrdiff_t>(std::min(n, len()));
    const auto theirEnd = other.m_subids.begin() + static_cast<std::ptrdiff_t>(std::min(n, other.len()));
    const auto order
        = std::lexicographical_compare_three_way(m_subids.begin(), ourEnd, other.m_subids.begin(), theirEnd);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool Oid::isPrefixOf(const Oid& other) const
{
    return m_valid && other.m_valid && len() <= other.len()
        && std::equal(m_subids.begin(), m_subids.end(), other.m_subids.begin());
}

Oid& Oid::append(std::uint32_t subid)
{
    if (m_valid)
        m_subids.push_back(subid);
    return *this;
}

Oid& Oid::append(const Oid& tail)
{
    if (!tail.m_valid) {
        m_subids.clear();
        m_valid = false;
    } else if (m_valid) {
        // A copy first: tail may be this Oid itself.
        const std::vector<std::uint32_t> more = tail.m_subids;
        m_subids.insert(m_subids.end(), more.begin(), more.end());
    }
    return *this;
}

} // namespace snmp
