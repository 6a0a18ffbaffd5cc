/*
 * Tests the Snmp session: opening it, setting the local engine ID and boot counter, polling
 * without blocking, and the status reported when its UDP port is taken. The last pair of tests
 * checks net-snmp start-up, which happens once per process. A child process re-runs this program
 * with private HOME and TMPDIR folders, and those folders must be empty afterwards.
 */
#include "snmp/netsnmp_init.h"
#include "snmp/results.h"
#include "snmp/snmp_session.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace snmp;
namespace fs = std::filesystem;

namespace {

// The constructor reports through its status argument, which is preset to an error so that a
// constructor that never writes it fails. Calling mpInit again replaces the engine ID and boot
// count.
TEST(Snmp, OpensAndSetsUpTheLocalEngine)
{
    int status = SNMP_CLASS_ERROR;
    Snmp session(status);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);

    EXPECT_EQ(session.mpInit("QvSNMP_PP_Application", 7), SNMPv3_MP_OK);
    EXPECT_EQ(session.localEngineId(), "QvSNMP_PP_Application");
    EXPECT_EQ(session.localEngineBoots(), 7u);

    EXPECT_EQ(session.mpInit(std::string("\x80\x00\x1f\x88\x04", 5), 1), SNMPv3_MP_OK);
    EXPECT_EQ(session.localEngineBoots(), 1u);
    // The counter stops at 2^31 - 1 instead of wrapping.
    EXPECT_EQ(session.mpInit("QvSNMP_PP_Application", 4000000000u), SNMPv3_MP_OK);
    EXPECT_EQ(session.localEngineBoots(), 2147483647u);
}

// Empty, 4-octet and 33-octet IDs are refused, while the 5-octet ID in the previous test is
// accepted. The engine set first must survive every refusal.
TEST(Snmp, RejectsEngineIdsOutsideTheSnmpLimits)
{
    int status = SNMP_CLASS_ERROR;
    Snmp session(status);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    ASSERT_EQ(session.mpInit("QvSNMP_PP_Application", 3), SNMPv3_MP_OK);
    for (const std::string& engineId : {std::string(), std::string("abcd"), std::string(33, 'x')}) {
        EXPECT_EQ(session.mpInit(engineId, 1), SNMPv3_MP_INVALID_ENGINEID) << engineId.size();
    }
    // A rejected ID leaves the engine as it was.
    EXPECT_EQ(session.localEngineId(), "QvSNMP_PP_Application");
    EXPECT_EQ(session.localEngineBoots(), 3u);
}

// A hundred polls with nothing pending must finish well under half a second, so a poll that waits
// out a timeout fails this.
TEST(Snmp, ProcessingPendingEventsDoesNotBlock)
{
    int status = SNMP_CLASS_ERROR;
    Snmp session(status);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
        session.processPendingEvents();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// Binding to port 0 lets the kernel choose a free loopback port, and getsockname reads it back.
// The session is then opened on that port while this socket still holds it.
TEST(Snmp, LocalPortInUseIsReported)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);

    int status = SNMP_CLASS_SUCCESS;
    Snmp session(status, ntohs(address.sin_port));
    // A session that failed to open also refuses to set up its engine.
    EXPECT_EQ(status, SNMP_CLASS_TL_IN_USE);
    EXPECT_EQ(session.mpInit("QvSNMP_PP_Application", 1), SNMPv3_MP_NOT_INITIALIZED);
    ::close(fd);
}

// net-snmp is initialised once per process, so its start-up is checked in a
// fresh copy of this program, with its own home and temporary folders. The
// child part below runs only there.
constexpr const char* kChildMarker = "ARX_NETSNMP_INIT_CHILD_MARKER";

// The state directory must be empty before the first session in this process and lie directly
// inside TMPDIR afterwards. The marker file gets "ran" only if no ASSERT stopped the test early.
// This lets the parent tell a run that got that far from a skip, since a skip also exits with
// status 0.
TEST(NetSnmpInitChild, StartsWithoutSystemFiles)
{
    const char* marker = std::getenv(kChildMarker);
    if (!marker)
        GTEST_SKIP() << "runs only in the child of NetSnmpInit.LeavesNoTraceOutsideItsPrivateFolder";

    const char* tmp = std::getenv("TMPDIR");
    ASSERT_TRUE(tmp);
    // This check must come before the first Snmp is built, because start-up has not happened yet.
    ASSERT_TRUE(netSnmpStateDirectory().empty());
    int status = SNMP_CLASS_ERROR;
    Snmp session(status);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(netSnmpStateDirectory().parent_path(), fs::path(tmp));
    EXPECT_TRUE(fs::is_directory(netSnmpStateDirectory()));
    EXPECT_EQ(std::getenv("MIBS"), nullptr) << "the MIB list must be restored";
    EXPECT_EQ(session.mpInit("QvSNMP_PP_Application", 2), SNMPv3_MP_OK);
    session.processPendingEvents();
    std::ofstream(marker) << "ran";
}

// The child gets fresh HOME and TMPDIR folders and no MIBS, then execs this same test binary
// filtered to the child test. _exit(127) runs only if execl returns. The parent expects a zero
// exit, the marker text, and both folders empty.
TEST(NetSnmpInit, LeavesNoTraceOutsideItsPrivateFolder)
{
    testsupport::TempDir home;
    testsupport::TempDir tmp;
    testsupport::TempDir markerDir;
    const fs::path marker = markerDir.file("marker");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
        ::unsetenv("MIBS");
        ::setenv(kChildMarker, marker.c_str(), 1);
        const std::string filter = "--gtest_filter=NetSnmpInitChild.*";
        ::execl("/proc/self/exe", "test_snmp", filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testsupport::readFile(marker), "ran");
    EXPECT_FALSE(fs::exists(home.file(".snmp")));
    EXPECT_TRUE(fs::is_empty(home.path()));
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "the private folder is removed at exit";
}

} // namespace
