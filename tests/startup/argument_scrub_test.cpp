#include "startup/argument_scrub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments as the process's memory holds them after the scrubbing.
std::vector<std::string> Scrubbed(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ScrubPasswordArguments(static_cast<int>(arguments.size()), argv.data());
    return arguments;
}

TEST(ArgumentScrub, PasswordsAreOverwrittenInPlaceAndNothingElse)
{
    struct Case {
        std::string argument;
        std::string scrubbed;
    };
    const Case cases[] = {
        { "/Asecret", "/Axxxxxx" },
        { "/Psecret", "/Pxxxxxx" },
        { "/A", "/A" },
        // Whichever switch the start-up takes, its value lies after the first.
        { "/Afoo/Pbar", "/Axxxxxxxx" },
        { "/Pfoo/Abar", "/Pxxxxxxxx" },
        { "x/Asecret", "x/Axxxxxx" },
        // A community or name that holds a password switch is hidden from
        // there on; the program has its own copy.
        { "/Rpub/Asecret", "/Rpub/Axxxxxx" },
        // An address argument is an address, whatever it holds.
        { "/I10.1.1.5/Asecret", "/I10.1.1.5/Asecret" },
        { "/Rpublic", "/Rpublic" },
        { "/v3", "/v3" },
        { "/aprotocol", "/aprotocol" },
        { "/pprotocol", "/pprotocol" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scrubbed({ "program", c.argument }).at(1), c.scrubbed) << c.argument;

    // The program's own name is no switch.
    EXPECT_EQ(Scrubbed({ "/opt/A/Pprogram", "/Asecret" }),
        (std::vector<std::string> { "/opt/A/Pprogram", "/Axxxxxx" }));
}

} // namespace
