#pragma once
#include <cstdint>
#include <memory>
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

    // An empty table: no names, no types, no keys.
    ConfigFile() = default;
    // Cuts the bytes into lines and indexes the data rows; `source` names the table in error lines. A second
    // row with a key already seen is left out, with one error line.
    explicit ConfigFile(std::vector<std::uint8_t> data, std::string_view source = "CSV table");

    // The record for the row keyed `index`, built on first request and shared afterwards; nullptr when no
    // row has the key, when the key was first asked for as another record class, or when the row does not
    // fit the class. Callers must not change it.
    template <class T>
    const T* Get(std::int32_t index) {
        if (auto cached = configObjects.find(index); cached != configObjects.end())
            return dynamic_cast<const T*>(cached->second.get());
        auto row = indexDict.find(index);
        if (row == indexDict.end()) return nullptr;
        auto record = std::make_unique<T>();
        if (!static_cast<ConfigObject&>(*record).WriteData(data, colTypes, row->second)) return nullptr;
        const T* out = record.get();
        configObjects.emplace(index, std::move(record));
        return out;
    }
};
