#include "snmp/pdu.h"

#include "snmp/results.h"

namespace snmp {

int Pdu::get_vb(Vb& vb, int index) const
{
    if (index < 0 || index >= get_vb_count())
        return SNMP_CLASS_INVALID;
    vb = m_vbs[static_cast<std::size_t>(index)];
    return SNMP_CLASS_SUCCESS;
}

int Pdu::set_vb(const Vb& vb, int index)
{
    if (index < 0 || index >= get_vb_count())
        return SNMP_CLASS_INVALID;
    m_vbs[static_cast<std::size_t>(index)] = vb;
    return SNMP_CLASS_SUCCESS;
}

} // namespace snmp
