// Localization tables from arbitrary text: every key read back gives its text; keys hold no comma and
// neither keys nor texts hold a line break.
#include <cstdlib>
#include <string>

#include "foundation/Localization.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Localization::LoadTable(text, "Localization/Fuzz");
    for (const auto& [key, value] : Localization::data) {
        if (key.empty() || key.find_first_of(",\r\n") != std::string::npos) std::abort();
        if (value.find_first_of("\r\n") != std::string::npos) std::abort();
        if (Localization::Get(key) != value) std::abort();
    }
    Localization::Get("no such key, ever");
    return 0;
}
