// A stand-in SNMPv3 agent for tests of answers that fail authentication on
// the manager's side. It knows one user, with a password of its own, and
// answers every request whose digest does not match its keys with a response
// signed with those keys, as some agents answer a wrong authentication
// password. (net-snmp's snmpd answers such a request with an unauthenticated
// report instead, which never reaches the manager's authentication check.)
//
//     foreign_key_agent PORT USER AUTH-PASSWORD
//
// Listens on udp:127.0.0.1:PORT with MD5 authentication for USER, prints
// "ready" once it listens, and runs until its standard input closes.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/lcd_time.h>
#include <net-snmp/library/snmpusm.h>

namespace {

// Its own engine ID, so that it never shares one with the manager under test.
const unsigned char kEngineId[] = { 0x80, 0x00, 0x1f, 0x88, 0x04, 'f', 'o', 'r', 'e', 'i', 'g', 'n' };

std::string userName;

// Called by net-snmp's USM for a request whose digest did not match, before
// it would send its own unauthenticated report.
int onMessage(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void*)
{
    if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || !pdu
        || session->s_snmp_errno != SNMPERR_USM_AUTHENTICATIONFAILURE)
        return 1;
    netsnmp_pdu* answer = snmp_clone_pdu(pdu);
    if (!answer)
        return 1;
    answer->command = SNMP_MSG_RESPONSE;
    answer->errstat = 0;
    answer->errindex = 0;
    answer->securityModel = SNMP_SEC_MODEL_USM;
    answer->securityLevel = SNMP_SEC_LEVEL_AUTHNOPRIV;
    free(answer->securityName);
    answer->securityName = strdup(userName.c_str());
    answer->securityNameLen = userName.size();
    free(answer->securityEngineID);
    answer->securityEngineID = static_cast<u_char*>(malloc(sizeof kEngineId));
    std::memcpy(answer->securityEngineID, kEngineId, sizeof kEngineId);
    answer->securityEngineIDLen = sizeof kEngineId;
    free(answer->contextEngineID);
    answer->contextEngineID = static_cast<u_char*>(malloc(sizeof kEngineId));
    std::memcpy(answer->contextEngineID, kEngineId, sizeof kEngineId);
    answer->contextEngineIDLen = sizeof kEngineId;
    if (snmp_send(session, answer) == 0)
        snmp_free_pdu(answer);
    // The request counts as answered: no report follows the response.
    pdu->command = SNMP_MSG_RESPONSE;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PORT USER AUTH-PASSWORD\n", argv[0]);
        return 2;
    }
    userName = argv[2];

    char stateTemplate[] = "/tmp/arx-foreign-agent-XXXXXX";
    const char* state = mkdtemp(stateTemplate);
    if (!state)
        return 1;
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, state);
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_CONFIGURATION_DIR, state);
    setenv("MIBS", "", 1);
    netsnmp_set_mib_directory("");
    init_snmp("arx-foreign-agent");
    set_exact_engineID(kEngineId, sizeof kEngineId);
    // Incoming messages are checked against the local engine's entry in the
    // time cache, which a new engine ID does not make.
    set_enginetime(kEngineId, sizeof kEngineId, static_cast<u_int>(snmpv3_local_snmpEngineBoots()),
        static_cast<u_int>(snmpv3_local_snmpEngineTime()), TRUE);

    std::string user = userName + " MD5 " + argv[3];
    usm_parse_create_usmUser("createUser", user.data());

    const std::string address = std::string("udp:127.0.0.1:") + argv[1];
    netsnmp_transport* transport = netsnmp_transport_open_server("snmp", address.c_str());
    if (!transport) {
        std::fprintf(stderr, "cannot listen on %s\n", address.c_str());
        return 1;
    }
    netsnmp_session config;
    snmp_sess_init(&config);
    config.callback = onMessage;
    config.isAuthoritative = SNMP_SESS_AUTHORITATIVE;
    if (!snmp_add(&config, transport, nullptr, nullptr)) {
        std::fprintf(stderr, "cannot open the session\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        int count = 0;
        int block = 1;
        fd_set readable;
        FD_ZERO(&readable);
        timeval wait { 0, 50000 };
        snmp_select_info(&count, &readable, &wait, &block);
        wait = { 0, 50000 };
        if (select(count, &readable, nullptr, nullptr, &wait) > 0)
            snmp_read(&readable);
        pollfd input { STDIN_FILENO, POLLIN, 0 };
        if (poll(&input, 1, 0) > 0) {
            char ignored[64];
            if (read(STDIN_FILENO, ignored, sizeof ignored) <= 0)
                break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(state, ignored);
    // Leaves net-snmp's process-wide state to the system, as the process ends.
    _exit(0);
}
