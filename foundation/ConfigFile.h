#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/CSVSplitInfo.h"
#include "foundation/ConfigObject.h"
#include "foundation/ECSVDataType.h"

// One CSV table: a names row, a types row, then data rows keyed by their first field. The bytes are kept
// whole and only slices are indexed; a row becomes a record the first time it is asked for.
class ConfigFile {
public:
    std::vector<std::uint8_t> data;
    std::vector<std::string> colNames;
    std::vector<ECSVDataType> colTypes;
    std::unordered_map<std::int32_t, CSVSplitInfo> indexDict;
    std::unordered_map<std::int32_t, std::unique_ptr<ConfigObject>> configObjects;
    std::string source = "CSV table";  // opens each of the table's error lines

    // An empty table: no names, no types, no keys.
    ConfigFile() = default;
    // Cuts the bytes into lines and indexes the data rows. A second row with a key already seen is left
    // out, with one error line.
    explicit ConfigFile(std::vector<std::uint8_t> data, std::string_view source = "CSV table");

    // The record for the row keyed `index`, built on first request and shared afterwards; nullptr when no
    // row has the key, when the key was first asked for as another record class, or when the row does not
    // fit the class. Callers must not change it. What is wrong with the row is logged, one line a fault.
    template <class T>
    const T* Get(std::int32_t index) {
        if (auto cached = configObjects.find(index); cached != configObjects.end())
            return dynamic_cast<const T*>(cached->second.get());
        auto row = indexDict.find(index);
        if (row == indexDict.end()) return nullptr;
        auto record = std::make_unique<T>();
        std::vector<std::string> faults;
        const bool fits = static_cast<ConfigObject&>(*record).WriteData(data, colTypes, row->second, faults);
        Report(faults, index);
        if (!fits) return nullptr;
        const T* out = record.get();
        configObjects.emplace(index, std::move(record));
        return out;
    }

private:
    // Logs each fault as "<source>: row <key>: <fault>" (the whole table's without a row).
    void Report(const std::vector<std::string>& faults, std::optional<std::int32_t> row = {}) const;
};
