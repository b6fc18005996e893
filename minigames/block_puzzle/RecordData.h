#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/Clock.h"

namespace MiniGame::Block {

// The block puzzle's best scores per period and the local dates at which the periods began.
struct RecordData {
    std::int32_t day = 0;
    std::int32_t week = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
    std::int32_t history = 0;
    std::string dayRecordDate;
    std::string weekRecordDate;
    std::string monthRecordDate;
    std::string yearRecordDate;

    nlohmann::json ToJson() const;
    // nullopt (and `error` says why) when `j` is not an object or a key holds the wrong kind of value
    // (a score written as text that holds a whole number counts as that number); missing keys keep
    // their defaults, and a score out of range (negative included) is logged and counts as 0.
    static std::optional<RecordData> FromJson(const nlohmann::json& j, std::string* error = nullptr);

    // The stored form of a local date and time ("2026-12-24 00:00:00"), and its reading; a text that
    // can't be read gives 1 January of year 1, 00:00.
    static std::string FormatDate(const platform::LocalDateTime& t);
    static platform::LocalDateTime ParseDate(const std::string& text, bool* ok = nullptr);
};

}  // namespace MiniGame::Block
