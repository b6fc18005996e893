#pragma once
#include <optional>
#include <string_view>

#include "foundation/ConfigFile.h"

// The entry point for CSV tables shipped in the app package.
class ConfigCSV {
public:
    // The table in the packed file at `path` ("Configs/hardware_cpu.csv"); nullopt, without a log line,
    // when there is no such file.
    static std::optional<ConfigFile> Load(std::string_view path);
};
