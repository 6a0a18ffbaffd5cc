// The start-up's launch switches and the device's configuration file. The
// lines up to the first empty line are the arguments, the rest is the
// configuration file of the device "fuzz", which the registry points at; an
// address switch "/Ifuzz" goes first, so the file is read before every
// argument that is not an address. Only the conversion error may leave.

#include "startup/startup.h"

#include "catalogue/Oid_arx_620003.h"
#include "platform/exception.h"
#include "snmplib/QvSession.h"

#include "support/fuzz_input.h"
#include "support/scratch_file.h"

#include <vector>

namespace {

// A registry whose configuration directory is the scratch folder.
const std::filesystem::path& registryFile()
{
    static const std::filesystem::path file = fuzzing::writeScratchFile("registry.reg",
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\n\"Path\"=\""
            + fuzzing::scratchFolder().string() + "/\"\n");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzInput input(data, size);
    std::vector<std::string> arguments { "/Ifuzz" };
    while (!input.empty()) {
        std::string line = input.line();
        if (line.empty())
            break;
        arguments.push_back(std::move(line));
    }
    fuzzing::writeScratchFile("fuzz.cfg", input.rest());

    QvSNMPSettings = QvSessionSettings {};
    DeviceAddressText.clear();
    TModuleStartup startup { platform::RegistryStore(registryFile()) };
    startup.ReadConfigurationDirectory();
    try {
        startup.ApplyArguments(arguments);
    } catch (const platform::Exception&) {
    }
    return 0;
}
