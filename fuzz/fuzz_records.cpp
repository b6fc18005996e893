// The block puzzle's records from arbitrary files: "block_record.txt" and an older "record.txt" are
// written with the input, the records load, a score from the input is recorded, and what is saved must
// load back the same, with no score below 0.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "minigames/block_puzzle/GameRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace DF = platform::DataFolder;
    FuzzedDataProvider in(data, size);
    for (const char* name : {"block_record.txt", "record.txt"}) {
        DF::Delete(name);
        for (int i = 1; i <= DF::kBadCopies; ++i) DF::Delete(std::string(name) + ".bad." + std::to_string(i));
        if (in.ConsumeBool()) DF::WriteAtomic(name, in.ConsumeRandomLengthString(4096));
    }
    const platform::LocalDateTime now = MiniGame::Block::RecordData::ParseDate(
        in.ConsumeBool() ? "2026-12-24 18:30:00" : "2027-01-03 00:00:00");
    const int score = in.ConsumeIntegral<int>();

    MiniGame::Block::GameRecord record;
    record.now = [now] { return now; };
    record.Init();
    record.CheckRecord(score);
    const auto& d = record.data;
    if (d.day < 0 || d.week < 0 || d.month < 0 || d.year < 0 || d.history < 0) std::abort();
    if (score > 0 && d.history < score) std::abort();

    MiniGame::Block::GameRecord again;
    again.now = [now] { return now; };
    again.Init();
    if (DF::Exists("block_record.txt") && again.data.ToJson() != record.data.ToJson()) std::abort();
    return 0;
}
