#include "startup/argument_scrub.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void ScrubPasswordArguments(int argc, char** argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view argument(argv[i]);
        // The start-up takes an argument with "/I" as an address, whatever
        // else it holds.
        if (argument.find("/I") != std::string_view::npos)
            continue;
        const std::size_t switchAt = std::min(argument.find("/A"), argument.find("/P"));
        if (switchAt == std::string_view::npos)
            continue;
        const std::size_t valueAt = switchAt + 2;
        std::memset(argv[i] + valueAt, 'x', argument.size() - valueAt);
    }
}
