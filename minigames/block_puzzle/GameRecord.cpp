/*
 * Keeps the best score of each period in a JSON text file and restarts a period from 0 once the
 * local calendar has left it. Awake loads the file through Init, which finishes with CheckDate. A
 * new score goes through CheckRecord, which calls CheckDate first, so that the score meets the
 * records of the current periods. They all work on the shared `data`, which SaveRecord writes back
 * whole.
 */
#include "minigames/block_puzzle/GameRecord.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace MiniGame::Block {
namespace {
using namespace std::chrono;

sys_days DaysOf(const platform::LocalDateTime& t);

long long CivilSeconds(const platform::LocalDateTime& t) {
    const sys_days d = DaysOf(t);
    // Widened before multiplying, because year 1 lies about 719,000 days before 1970 and its
    // seconds don't fit in 32 bits.
    return static_cast<long long>(d.time_since_epoch().count()) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

sys_days DaysOf(const platform::LocalDateTime& t) {
    return sys_days{year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                   day{static_cast<unsigned>(t.day)}}};
}

platform::LocalDateTime AtMidnight(sys_days d) {
    // Going through the text form lets ParseDate fill in weekday and dayOfYear as well.
    const year_month_day ymd{d};
    return RecordData::ParseDate(fmt::format("{:04}-{:02}-{:02} 00:00:00", static_cast<int>(ymd.year()),
                                             static_cast<unsigned>(ymd.month()),
                                             static_cast<unsigned>(ymd.day())));
}

platform::LocalDateTime DayStart(const platform::LocalDateTime& now) {
    return AtMidnight(DaysOf(now));
}

// The last Sunday at 00:00, today when it is Sunday.
platform::LocalDateTime WeekStart(const platform::LocalDateTime& now) {
    const sys_days today = DaysOf(now);
    // c_encoding counts from Sunday as 0, so Thursday 2026-12-24 goes back 4 days to 2026-12-20.
    return AtMidnight(today - std::chrono::days{weekday{today}.c_encoding()});
}

platform::LocalDateTime MonthStart(const platform::LocalDateTime& now) {
    return RecordData::ParseDate(fmt::format("{:04}-{:02}-01 00:00:00", now.year, now.month));
}

platform::LocalDateTime YearStart(const platform::LocalDateTime& now) {
    return RecordData::ParseDate(fmt::format("{:04}-01-01 00:00:00", now.year));
}

// A stored period date; an unreadable one counts as year 1 and is logged once per reading.
platform::LocalDateTime Stored(const std::string& text, const char* which) {
    bool ok = false;
    platform::LocalDateTime t = RecordData::ParseDate(text, &ok);
    // Empty text means no date was stored yet, so it gives year 1 without a log entry.
    if (!ok && !text.empty())
        platform::Log::Error(
            fmt::format("block_record.txt: the {} date {} is unreadable; it counts as year 1", which,
                        platform::Log::Quote(text)));
    return t;
}
}  // namespace

void GameRecord::Awake() {
    Init();
}

platform::LocalDateTime GameRecord::Now() const {
    return now ? now() : platform::Engine::Get().GetClock().LocalNow();
}

// A missing file leaves zero scores and writes nothing; a file that can't be read or understood is
// set aside.
void GameRecord::Init() {
    namespace DF = platform::DataFolder;
    // The older file is deleted only after its copy succeeded, so a failed move can be tried again
    // at the next load.
    if (DF::Exists(kOlderFileName)) {
        // The older file only ever stands in for a missing current one: it never replaces records.
        if (DF::Present(kFileName))
            DF::SetAsideBecause(kOlderFileName, "is left from an older version beside block_record.txt",
                                "the current records are kept");
        else if (DF::Copy(kOlderFileName, kFileName))
            DF::Delete(kOlderFileName);
        else
            platform::Log::Error("can't move record.txt to block_record.txt");
    }
    data = RecordData{};
    platform::Files::ReadResult file = DF::ReadFile(kFileName);
    if (file.status == platform::Files::ReadStatus::Missing) return;
    std::string why = file.reason;
    std::optional<RecordData> read;
    if (file.status == platform::Files::ReadStatus::Ok) {
        if (std::optional<nlohmann::json> j = platform::Json::ParseShallow(file.data, &why))
            read = RecordData::FromJson(*j, &why);
    }
    if (!read) {
        DF::SetAside(kFileName, why, "the records start from 0");
        return;
    }
    data = *read;
    CheckDate();
}

// In the year, month and day chain, only the coarsest period that changed gets a new date. The
// finer ones drop to 0 with it, so the next score above 0 beats them and CheckRecord writes their
// dates.
void GameRecord::CheckDate() {
    const platform::LocalDateTime t = Now();
    bool changed = false;
    const platform::LocalDateTime yearDate = Stored(data.yearRecordDate, "year");
    const platform::LocalDateTime monthDate = Stored(data.monthRecordDate, "month");
    const platform::LocalDateTime dayDate = Stored(data.dayRecordDate, "day");
    const platform::LocalDateTime weekDate = Stored(data.weekRecordDate, "week");
    // Coarse to fine, because a day number means nothing unless month and year agree: 5 March and
    // 5 April differ at the month. The year may differ either way, so a clock set back a year
    // clears these records too.
    if (t.year != yearDate.year) {
        data.day = data.month = data.year = 0;
        data.yearRecordDate = RecordData::FormatDate(YearStart(t));
        changed = true;
    } else if (t.month != monthDate.month) {
        data.day = data.month = 0;
        data.monthRecordDate = RecordData::FormatDate(MonthStart(t));
        changed = true;
    } else if (t.day != dayDate.day) {
        data.day = 0;
        data.dayRecordDate = RecordData::FormatDate(DayStart(t));
        changed = true;
    }
    if (CivilSeconds(weekDate) > CivilSeconds(t)) {
        // A week that starts later than now (a clock that was set ahead) counts as starting now: this
        // week's record stays, and the period restarts from this week so that it can end again.
        platform::Log::Error(
            fmt::format("block_record.txt: the week date {} is in the future; it counts as now",
                        platform::Log::Quote(data.weekRecordDate)));
        data.weekRecordDate = RecordData::FormatDate(WeekStart(t));
        changed = true;
    } else if (CivilSeconds(t) - CivilSeconds(weekDate) >= 7LL * 86400) {
        // Counted from a Sunday at 00:00, the week of 2026-12-20 still runs on Saturday at
        // 23:59:59 (604,799 s) and ends on 2026-12-27 at 00:00 (604,800 s).
        data.week = 0;
        data.weekRecordDate = RecordData::FormatDate(WeekStart(t));
        changed = true;
    }
    if (changed) SaveRecord();
}

// An equal score doesn't beat a record. Each beaten tier overwrites `result`, so the last one is
// returned: 100 against day 50, week 80 and 200 for the rest updates day and week and returns
// Week.
ERecordType GameRecord::CheckRecord(int score) {
    CheckDate();
    const platform::LocalDateTime t = Now();
    ERecordType result = ERecordType::None;
    if (data.day < score) {
        data.day = score;
        data.dayRecordDate = RecordData::FormatDate(DayStart(t));
        result = ERecordType::Day;
    }
    if (data.week < score) {
        data.week = score;
        data.weekRecordDate = RecordData::FormatDate(WeekStart(t));
        result = ERecordType::Week;
    }
    // Tested even when the week's record stands: a month that began midweek can hold 0 while the
    // week still holds 300.
    if (data.month < score) {
        data.month = score;
        data.monthRecordDate = RecordData::FormatDate(MonthStart(t));
        result = ERecordType::Month;
    }
    if (data.year < score) {
        data.year = score;
        data.yearRecordDate = RecordData::FormatDate(YearStart(t));
        result = ERecordType::Year;
    }
    if (data.history < score) {
        data.history = score;
        result = ERecordType::History;
    }
    if (result != ERecordType::None) SaveRecord();
    return result;
}

// Reads the score from the running game's logic, so it must be called before the play scene is let
// go.
void GameRecord::CheckRecord() {
    if (!Game::Instance) return;
    if (GameLogic* logic = Game::Instance->gameLogic.Get()) CheckRecord(logic->gameScore->score);
}

void GameRecord::SaveRecord() {
    if (!platform::DataFolder::WriteAtomic(kFileName, data.ToJson().dump(2)))
        platform::Log::Error("can't write block_record.txt");
}

REGISTER_COMPONENT(GameRecord, GameRecord) {}

}  // namespace MiniGame::Block
