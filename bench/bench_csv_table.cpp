// Cost of indexing a CSV table and of building its records on first request.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "model/ConfigHardwareCPU.h"

namespace {
// Writes a row of column names, a row of column types, then the data. Ids run from 0 to rows - 1,
// which lets the benchmarks ask for records by loop index. Frequencies go from 60 to 259 and
// repeat: row 200 has 60 again.
std::vector<std::uint8_t> MakeTable(int rows) {
    std::string text = "id,company,brand,pr,frequency,atlas,sprite\r\nint,str,str,int,int,str,str\r\n";
    for (int i = 0; i < rows; ++i)
        text += fmt::format("{},Intel,Pentium,0,{},Hardware,cpu_{}\r\n", i, 60 + i % 200, i);
    return {text.begin(), text.end()};
}

void BM_IndexTable(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = MakeTable(int(state.range(0)));
    for (auto _ : state) {
        ConfigFile table(bytes);
        benchmark::DoNotOptimize(table.indexDict.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_IndexTable)->Arg(6)->Arg(1000)->Arg(100000);

// Each iteration needs a new table: with a shared one, the first loop would build records only
// once. Indexing is kept off the clock, and the time reported covers both loops together, 2,000
// requests.
void BM_FirstAndCachedGet(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = MakeTable(1000);
    for (auto _ : state) {
        state.PauseTiming();
        ConfigFile table(bytes);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(table.Get<ConfigHardwareCPU>(i));
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(table.Get<ConfigHardwareCPU>(i));
    }
}
BENCHMARK(BM_FirstAndCachedGet);
}  // namespace

BENCHMARK_MAIN();
