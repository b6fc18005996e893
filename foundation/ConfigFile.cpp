/*
 * Indexes a CSV table while leaving its data rows undecoded. The constructor decodes the names and
 * types lines at once, but from each later line it reads just the key and stores the line's slice
 * in indexDict. Get later cuts the row out of data with that slice, so data must not change once
 * it is indexed. Both send their faults through Report.
 */
#include "foundation/ConfigFile.h"

#include <fmt/format.h>
#include <limits>

#include "foundation/CSVParser.h"
#include "platform/core/Log.h"

ConfigFile::ConfigFile(std::vector<std::uint8_t> bytes, std::string_view source)
    : data(std::move(bytes)), source(source) {
    std::vector<std::string> faults;
    // Slices hold 32-bit positions, so a larger input is dropped before its size is cast; the
    // table then has no keys.
    if (data.size() > size_t(std::numeric_limits<std::int32_t>::max())) {
        Report({"too large to index"});
        data.clear();
        return;
    }
    std::vector<CSVSplitInfo> lines = CSVParser::SplitData(data, 0, std::int32_t(data.size()) - 1, '\n');
    if (!lines.empty())
        for (const CSVSplitInfo& piece : CSVParser::SplitData(data, lines[0].start, lines[0].end, ','))
            colNames.push_back(CSVParser::GetString(data, piece));
    if (lines.size() >= 2)
        for (const CSVSplitInfo& piece : CSVParser::SplitData(data, lines[1].start, lines[1].end, ','))
            colTypes.push_back(CSVParser::GetDataType(data, piece));
    for (size_t i = 2; i < lines.size(); ++i) {
        CSVSplitInfo first = CSVParser::GetFirstSplit(data, lines[i].start, lines[i].end, ',');
        if (first.IsEmpty()) continue;
        std::int32_t key = CSVParser::GetInt(data, first);
        if (!indexDict.emplace(key, lines[i]).second)
            faults.push_back(fmt::format("line {} repeats the key {}; the line is ignored", i + 1, key));
    }
    Report(faults);
}

void ConfigFile::Report(const std::vector<std::string>& faults, std::optional<std::int32_t> row) const {
    for (const std::string& fault : faults)
        platform::Log::Error(row ? fmt::format("{}: row {}: {}", source, *row, fault)
                                 : fmt::format("{}: {}", source, fault));
}
