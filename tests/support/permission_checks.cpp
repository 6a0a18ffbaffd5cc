#include "support/permission_checks.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

struct Capabilities {
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};

    bool Read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool Write() { return ::syscall(SYS_capset, &header, data) == 0; }
};

// The capabilities that let a process past a folder's or a file's mode.
constexpr unsigned Overrides = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER);

} // namespace

ScopedPermissionChecks::ScopedPermissionChecks()
{
    Capabilities caps;
    if (!caps.Read())
        return;
    m_savedEffective[0] = caps.data[0].effective;
    m_savedEffective[1] = caps.data[1].effective;
    if ((caps.data[0].effective & Overrides) == 0) {
        m_binding = true;
        return;
    }
    // Only the effective set changes: the permitted set keeps them, so they
    // can be raised again.
    caps.data[0].effective &= ~Overrides;
    m_lowered = caps.Write();
    m_binding = m_lowered;
}

ScopedPermissionChecks::~ScopedPermissionChecks()
{
    if (!m_lowered)
        return;
    Capabilities caps;
    if (!caps.Read())
        return;
    caps.data[0].effective = m_savedEffective[0];
    caps.data[1].effective = m_savedEffective[1];
    caps.Write();
}

} // namespace testsupport
