// An automation check that every file the game saves can be read back:
//   call data-check-files — each JSON save in the data folder parses to an object, and each line of the
//   event log parses to one.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/headless/AutomationActions.h"
#include "platform/services/DataFolder.h"

namespace {

std::string CheckFiles(const std::vector<std::string>&) {
    for (const char* name : {"data_server.json", "player.json", "prefs.json", "block_record.txt"}) {
        std::optional<std::string> text = platform::DataFolder::Read(name);
        if (!text) continue;
        std::string why;
        std::optional<nlohmann::json> j = platform::Json::Parse(*text, &why);
        if (!j || !j->is_object())
            return fmt::format("{} does not read back: {}", name, j ? "not an object" : why);
    }
    if (std::optional<std::string> log = platform::DataFolder::Read("analytics.jsonl")) {
        size_t number = 0;
        for (size_t at = 0; at < log->size();) {
            size_t end = log->find('\n', at);
            if (end == std::string::npos) return "analytics.jsonl ends inside a line";
            ++number;
            std::optional<nlohmann::json> j =
                platform::Json::Parse(std::string_view(*log).substr(at, end - at));
            if (!j || !j->is_object())
                return fmt::format("analytics.jsonl line {} does not read back", number);
            at = end + 1;
        }
    }
    return "";
}

[[maybe_unused]] const bool registered =
    platform::AutomationActions::RegisterCheck("data-check-files", CheckFiles);

}  // namespace
