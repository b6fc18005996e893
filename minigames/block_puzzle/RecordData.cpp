/*
 * Converts the records to and from JSON, and local times to and from their stored text. FromJson
 * checks the kind of each value it finds but keeps dates as plain text; ParseDate judges them when
 * they are used.
 */
#include "minigames/block_puzzle/RecordData.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace MiniGame::Block {

nlohmann::json RecordData::ToJson() const {
    return {{"day", day},
            {"week", week},
            {"month", month},
            {"year", year},
            {"history", history},
            {"dayRecordDate", dayRecordDate},
            {"weekRecordDate", weekRecordDate},
            {"monthRecordDate", monthRecordDate},
            {"yearRecordDate", yearRecordDate}};
}

std::optional<RecordData> RecordData::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<RecordData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not a JSON object");
    // Filled apart from the caller's data, so a failure halfway hands out no partly read records.
    RecordData d;
    std::pair<const char*, std::int32_t*> scores[] = {
        {"day", &d.day}, {"week", &d.week}, {"month", &d.month}, {"year", &d.year}, {"history", &d.history}};
    for (auto& [key, out] : scores) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        std::string why;
        std::optional<long long> v = platform::Json::WholeNumber(*it, 0, INT32_MAX, &why);
        // The reason text tells the two failures apart: a value that is no whole number rejects
        // the whole file, while one out of range falls through to the log below.
        if (!v && why == platform::Json::kNotWhole) return fail(fmt::format("\"{}\" {}", key, why));
        // A score no game can make (negative, or beyond the range) is that record alone lost, not the file.
        if (!v)
            platform::Log::Error(fmt::format("block_record.txt: \"{}\" {}; it counts as 0", key, why));
        else
            *out = static_cast<std::int32_t>(*v);
    }
    std::pair<const char*, std::string*> dates[] = {{"dayRecordDate", &d.dayRecordDate},
                                                    {"weekRecordDate", &d.weekRecordDate},
                                                    {"monthRecordDate", &d.monthRecordDate},
                                                    {"yearRecordDate", &d.yearRecordDate}};
    for (auto& [key, out] : dates) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) return fail(std::string("\"") + key + "\" is not a text");
        *out = it->get<std::string>();
    }
    return d;
}

std::string RecordData::FormatDate(const platform::LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

platform::LocalDateTime RecordData::ParseDate(const std::string& text, bool* ok) {
    namespace chr = std::chrono;
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The trailing %c catches extra text: "2026-12-24 00:00:00" fills six fields, but with an "x"
    // after it seven, which is refused. A date without a time fills three and is refused too.
    bool valid = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6;
    // The ranges are checked before ok(), which then catches days the month lacks, such as
    // 2025-02-29. Second 60 is let through.
    valid = valid && y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 &&
            chr::year_month_day{chr::year{y}, chr::month{static_cast<unsigned>(mo)},
                                chr::day{static_cast<unsigned>(d)}}
                .ok() &&
            h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 61;
    if (ok) *ok = valid;
    // sscanf may have filled some fields before it stopped, so all six are put back.
    if (!valid) y = mo = d = 1, h = mi = s = 0;
    const chr::sys_days days{chr::year_month_day{chr::year{y}, chr::month{static_cast<unsigned>(mo)},
                                                 chr::day{static_cast<unsigned>(d)}}};
    platform::LocalDateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    t.weekday = static_cast<int>(chr::weekday{days}.c_encoding());
    // Counted from 0: 1 January gives 0 and 1 February gives 31.
    t.dayOfYear = static_cast<int>((days - chr::sys_days{chr::year{y} / chr::January / 1}).count());
    return t;
}

}  // namespace MiniGame::Block
