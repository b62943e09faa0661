// The script runner: the input is a script for a headless run (one timed command a line),
// parsed as the launcher's --script reads it. A script is taken whole or refused with one
// "NAME:LINE: what" message; commands never go back in time.
#include <string>

#include "FuzzSupport.h"
#include "desktop/runner/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    desktop::Script script;
    std::string error;
    if (!script.parse(text, "fuzz.txt", error)) {
        FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    long frame = 0;
    for (const desktop::ScriptCommand& command : script.commands()) {
        FUZZ_CHECK(command.frame >= frame);
        FUZZ_CHECK(command.line >= 1);
        frame = command.frame;
    }
    return 0;
}
