#include "shell/module_usage.h"

#include <ostream>

namespace {

const char* const Usage = R"(usage: ARX_7300_02Module /I<address> [launch switch...]
       ARX_7300_02Module --help | --version

Shows the front panel of an ARX-7300-02 appliance and a menu of the tables
of its private MIB, each read over SNMP. The network-management host starts
it once per device. Each argument holds one switch, its value glued to it.

  /I<address>     the device's address, a host name or an IPv4 address
  /R<community>   the read community (default kivrel)
  /W<community>   the write community (default mordane)
  /v<version>     0 SNMPv1 (the default), 1 SNMPv2c, 3 SNMPv3
once the version is 3 (/v3, or Version=3 in the device's configuration file):
  /t<port>        the agent's UDP port
  /c<name>        the context name
  /d<engine ID>   the context engine ID
  /m<model>       the security model (3 user-based)
  /l<level>       1 none, 2 authentication, 3 authentication and privacy
  /n<name>        the security name
  /A<password>    the authentication password
  /P<password>    the privacy password
  /a<protocol>    1 none, 2 HMAC-MD5, 3 HMAC-SHA
  /p<protocol>    1 none, 2 DES

The device's configuration file, <configuration directory><address>.cfg,
is read before every switch that follows the address.

example: ARX_7300_02Module /I10.1.1.5 /v1 /Rpublic
The manual page ARX_7300_02Module(1) lists the files and the environment.
)";

} // namespace

std::optional<int> AnswerModuleInformationRequest(
    const std::vector<std::string>& arguments, std::ostream& out)
{
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            out << Usage;
            return 0;
        }
        if (argument == "--version") {
            out << "ARX_7300_02Module " << ARX_PROJECT_VERSION << '\n';
            return 0;
        }
    }
    return std::nullopt;
}
