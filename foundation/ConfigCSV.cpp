/*
 * Reads a packed file whole and hands a copy of its bytes to ConfigFile, which indexes them.
 */
#include "foundation/ConfigCSV.h"

#include "platform/resources/Resources.h"

std::optional<ConfigFile> ConfigCSV::Load(std::string_view path) {
    std::optional<std::string> bytes = platform::Resources::ReadPacked(path);
    if (!bytes) return std::nullopt;
    return ConfigFile(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), path);
}
