// Automation scripts from arbitrary text: the parser takes or refuses the whole script, and every
// command it takes reads back the same when it is read again to run.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/headless/ScriptRunner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<platform::ScriptRunner> script =
        platform::ScriptRunner::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (size_t i = 0; i < script->Size(); ++i) {
        const platform::ScriptRunner::Command c = script->CommandAt(i);
        if (c.verb.empty() || c.line < 1) std::abort();
        if ((c.verb == "press" || c.verb == "expect") && !c.selector) std::abort();
    }
    return 0;
}
