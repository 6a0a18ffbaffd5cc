// The message-file loader on any file content. Every entry it keeps is one
// non-blank line piece of at most 1023 characters.

#include "snmplib/QvMessages.h"

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QvMessageTable table({ "first built-in", "second built-in" });
    const auto file = fuzzing::writeScratchFile("messages.err", fuzzing::FuzzInput(data, size).rest());
    QvLoadMessageFile(table, file.string());

    for (int i = -1; i <= static_cast<int>(size) + 2; ++i) {
        const std::string text = table.Text(i);
        FUZZ_CHECK(text.size() <= 1023);
        FUZZ_CHECK(text.find('\n') == std::string::npos);
    }
    return 0;
}
