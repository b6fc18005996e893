// The block puzzle's records from arbitrary files: "block_record.txt" and an older "record.txt" are
// written with the input, the records load, a score from the input is recorded; no score may be below 0,
// and what is saved must read back as the records in memory.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "minigames/block_puzzle/GameRecord.h"
#include "platform/core/Json.h"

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

    // What was saved reads back as the records in memory.
    if (std::optional<std::string> saved = DF::Read("block_record.txt")) {
        std::optional<nlohmann::json> j = platform::Json::Parse(*saved);
        if (!j) std::abort();
        std::optional<MiniGame::Block::RecordData> back = MiniGame::Block::RecordData::FromJson(*j);
        if (!back || back->ToJson() != d.ToJson()) std::abort();
    }
    return 0;
}
