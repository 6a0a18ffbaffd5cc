// The registry store on any file content: the first line is a key path, the
// second a value name, the third a value; the rest is the registry file. The
// document must give back every byte it read, a read must never escape as
// anything but RegistryError, and a write that succeeds must read back.

#include "platform/registry_document.h"
#include "platform/registry_store.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/scratch_file.h"

#include <fstream>
#include <iterator>

namespace {

std::string readBack(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::optional<std::string> readString(const platform::RegistryStore& store, const std::string& key,
    const std::string& name)
{
    try {
        return store.readString(key, name);
    } catch (const platform::RegistryError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const std::string key = input.line();
    const std::string name = input.line();
    const std::string value = input.line();
    const std::string content = input.rest();

    const auto document = platform::RegistryDocument::parse(content);
    FUZZ_CHECK(document.serialize() == content);

    const auto file = fuzzing::writeScratchFile("registry.reg", content);
    platform::RegistryStore store(file);
    store.keyExists(key);
    readString(store, key, name);
    if (store.writeString(key, name, value)) {
        FUZZ_CHECK(store.keyExists(key));
        FUZZ_CHECK(readString(store, key, name) == value);
    } else {
        FUZZ_CHECK(readBack(file) == content);
    }
    return 0;
}
