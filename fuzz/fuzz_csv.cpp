// CSV tables from arbitrary bytes: indexed, and every row read as the game's CPU record and as a record
// of one number and one text. The decoded texts must be valid UTF-8.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "foundation/ConfigFile.h"
#include "fuzz/FuzzSupport.h"
#include "model/ConfigHardwareCPU.h"

namespace {
class NumberAndText : public ConfigObject {
public:
    std::int32_t id = 0;
    std::string text;

protected:
    std::vector<FieldRef> Fields() override { return {&id, &text}; }
};

void CheckUtf8(const std::string& s) {
    // dump() throws on invalid UTF-8: that would be a decoding fault.
    (void)nlohmann::json(s).dump();
}

template <class Record>
void ReadAll(const std::vector<std::uint8_t>& bytes) {
    ConfigFile table(bytes, "fuzz.csv");
    for (const std::string& name : table.colNames) CheckUtf8(name);
    std::vector<std::int32_t> keys;
    for (auto& [key, slice] : table.indexDict) keys.push_back(key);
    for (std::int32_t key : keys) {
        const Record* first = table.template Get<Record>(key);
        // A record is built once and shared afterwards.
        if (table.template Get<Record>(key) != first) std::abort();
    }
    if (table.template Get<Record>(INT32_MIN) && !table.indexDict.count(INT32_MIN)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    ReadAll<ConfigHardwareCPU>(bytes);
    ReadAll<NumberAndText>(bytes);
    ConfigFile table(bytes);
    for (auto& [key, slice] : table.indexDict)
        if (const NumberAndText* r = table.Get<NumberAndText>(key)) CheckUtf8(r->text);
    return 0;
}
