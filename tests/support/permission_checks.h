#pragma once

namespace testsupport {

// While it lives, folder and file permissions bind the calling thread even
// when the tests run as the super-user: the capabilities that override them
// are lowered, and raised again at the end. For tests of a path that cannot
// be written.
class ScopedPermissionChecks {
public:
    ScopedPermissionChecks();
    ~ScopedPermissionChecks();
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

    // Whether permissions bind now: false only where the capabilities could
    // not be lowered.
    bool Binding() const { return m_binding; }

private:
    bool m_lowered = false;
    bool m_binding = false;
    unsigned m_savedEffective[2] = {};
};

} // namespace testsupport
