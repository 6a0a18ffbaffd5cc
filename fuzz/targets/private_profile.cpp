// The private-profile reader on any file content. The first line names the
// section, the second the key, the first byte of the third line is the
// buffer size (none: the reader's default); the rest is the file.

#include "platform/private_profile.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const std::string section = input.line();
    const std::string key = input.line();
    const std::string sizeLine = input.line();
    const std::size_t bufferSize = sizeLine.empty() ? 4096 : static_cast<unsigned char>(sizeLine.front());
    const auto file = fuzzing::writeScratchFile("profile.ini", input.rest());

    const std::string defaultValue = "default value";
    const std::string value = platform::getPrivateProfileString(file, section, key, defaultValue, bufferSize);
    // The reader's buffer keeps one byte for the terminating zero.
    FUZZ_CHECK(bufferSize == 0 ? value.empty() : value.size() < bufferSize);
    FUZZ_CHECK(value.find('\n') == std::string::npos);
    return 0;
}
