#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "minigames/block_puzzle/GameRecord.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "support/TempFolder.h"

using namespace MiniGame::Block;

namespace {
// A records component on a local calendar that the test moves.
class GameRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DataFolder::SetRoot(folder.path);
        platform::Log::SetQuiet(true);
        platform::Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
        record.now = [this] { return now; };
        At("2026-12-24 18:30:00");  // a Thursday
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
        platform::DataFolder::SetRoot(".");
    }
    void At(const std::string& local) { now = RecordData::ParseDate(local); }
    nlohmann::json File() const { return nlohmann::json::parse(*folder.Read("block_record.txt")); }

    TempFolder folder;
    GameRecord record;
    platform::LocalDateTime now;
    std::vector<std::string> errors;
};
}  // namespace

TEST_F(GameRecordTest, FirstGameSetsEveryRecordAndPeriod) {
    record.Init();
    EXPECT_FALSE(folder.Exists("block_record.txt"));  // nothing is written before there is something to keep
    EXPECT_EQ(record.CheckRecord(40), ERecordType::History);
    const nlohmann::json f = File();
    for (const char* k : {"day", "week", "month", "year", "history"}) EXPECT_EQ(f[k], 40) << k;
    EXPECT_EQ(f["dayRecordDate"], "2026-12-24 00:00:00");
    EXPECT_EQ(f["weekRecordDate"], "2026-12-20 00:00:00");  // the Sunday before
    EXPECT_EQ(f["monthRecordDate"], "2026-12-01 00:00:00");
    EXPECT_EQ(f["yearRecordDate"], "2026-01-01 00:00:00");

    // The same day: a lower score changes nothing and writes nothing; a higher one beats all five.
    folder.Write("block_record.txt", "{\"marker\": 1, " + f.dump().substr(1));
    EXPECT_EQ(record.CheckRecord(30), ERecordType::None);
    EXPECT_EQ(File()["marker"], 1);
    EXPECT_EQ(record.CheckRecord(40), ERecordType::None);  // equal does not beat
    EXPECT_EQ(record.CheckRecord(50), ERecordType::History);
    for (const char* k : {"day", "week", "month", "year", "history"}) EXPECT_EQ(File()[k], 50) << k;
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameRecordTest, PeriodsRollOverWithTheCalendar) {
    record.Init();
    At("2026-12-31 22:00:00");  // Thursday
    record.CheckRecord(70);
    // A new day in the same week and month.
    At("2026-12-31 23:59:59");
    EXPECT_EQ(record.CheckRecord(10), ERecordType::None);
    // New Year: day, month and year start again; the week started on Sunday 27 December goes on.
    At("2027-01-01 00:00:01");
    GameRecord reopened;
    reopened.now = [this] { return now; };
    reopened.Init();
    EXPECT_EQ(reopened.data.day, 0);
    EXPECT_EQ(reopened.data.month, 0);
    EXPECT_EQ(reopened.data.year, 0);
    EXPECT_EQ(reopened.data.week, 70);
    EXPECT_EQ(reopened.data.history, 70);
    EXPECT_EQ(reopened.data.yearRecordDate, "2027-01-01 00:00:00");
    EXPECT_EQ(File()["year"], 0);  // the roll-over is written at once
    // Saturday is still the same week; Sunday 00:00 starts a new one.
    At("2027-01-02 23:59:59");
    reopened.CheckDate();
    EXPECT_EQ(reopened.data.week, 70);
    At("2027-01-03 00:00:00");
    reopened.CheckDate();
    EXPECT_EQ(reopened.data.week, 0);
    EXPECT_EQ(reopened.data.weekRecordDate, "2027-01-03 00:00:00");
    // A new month in the same year leaves the year's record.
    EXPECT_EQ(reopened.CheckRecord(20), ERecordType::Year);
    At("2027-02-01 09:00:00");
    reopened.CheckDate();
    EXPECT_EQ(reopened.data.day, 0);
    EXPECT_EQ(reopened.data.month, 0);
    EXPECT_EQ(reopened.data.year, 20);
    EXPECT_EQ(reopened.data.monthRecordDate, "2027-02-01 00:00:00");
}

TEST_F(GameRecordTest, OlderRecordsFileIsMovedAndLoaded) {
    folder.Write("record.txt", R"({"day": 5, "week": 5, "month": 5, "year": 5, "history": 90,
        "dayRecordDate": "2026-12-24 00:00:00", "weekRecordDate": "2026-12-20 00:00:00",
        "monthRecordDate": "2026-12-01 00:00:00", "yearRecordDate": "2026-01-01 00:00:00"})");
    record.Init();
    EXPECT_FALSE(folder.Exists("record.txt"));
    EXPECT_TRUE(folder.Exists("block_record.txt"));
    EXPECT_EQ(record.data.history, 90);
    EXPECT_EQ(record.data.day, 5);
}

// The older file stands in only for a missing current one: beside a current file it is set aside and
// the current records stay, whatever the older file holds (a valid best 3 used to replace 555; garbage
// used to set 555 aside).
TEST_F(GameRecordTest, AnOlderRecordsFileNeverReplacesTheCurrentOne) {
    for (const char* older : {"GARBAGE", R"({"history": 3})"}) {
        TempFolder here;
        platform::DataFolder::SetRoot(here.path);
        errors.clear();
        here.Write("block_record.txt", R"({"history": 555})");
        here.Write("record.txt", older);
        GameRecord fresh;
        fresh.now = [this] { return now; };
        fresh.Init();
        EXPECT_EQ(fresh.data.history, 555) << older;
        EXPECT_EQ(nlohmann::json::parse(*here.Read("block_record.txt"))["history"], 555) << older;
        EXPECT_EQ(here.Read("record.txt.bad.1"), older);
        EXPECT_FALSE(here.Exists("record.txt"));
        EXPECT_FALSE(here.Exists("block_record.txt.bad.1"));
        ASSERT_EQ(errors.size(), 1u) << older;
        EXPECT_EQ(errors[0],
                  "record.txt is left from an older version beside block_record.txt; the current records are "
                  "kept, the file was moved to record.txt.bad.1");
    }
}

// A score no game can make is that record alone reset, with one line each; a whole number written as
// text is read as that number.
TEST_F(GameRecordTest, ScoresOutOfRangeCountAsZeroAndTextNumbersAreRead) {
    folder.Write("block_record.txt", R"({"day": -5, "week": "7", "month": 2147483648, "year": 9,
        "history": 18446744073709551615, "dayRecordDate": "2026-12-24 00:00:00",
        "weekRecordDate": "2026-12-20 00:00:00", "monthRecordDate": "2026-12-01 00:00:00",
        "yearRecordDate": "2026-01-01 00:00:00"})");
    record.Init();
    const RecordData& d = record.data;
    EXPECT_EQ((std::vector<int>{d.day, d.week, d.month, d.year, d.history}),
              (std::vector<int>{0, 7, 0, 9, 0}));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"block_record.txt: \"day\" is out of range; it counts as 0",
                                        "block_record.txt: \"month\" is out of range; it counts as 0",
                                        "block_record.txt: \"history\" is out of range; it counts as 0"}));
    EXPECT_FALSE(folder.Exists("block_record.txt.bad.1"));
}

// A week that starts in the future (a clock once set ahead) counts as starting now: the week restarts
// from this week instead of freezing until that date.
TEST_F(GameRecordTest, AWeekDateInTheFutureCountsAsNow) {
    for (const char* future : {"2027-01-03 00:00:00", "9999-12-26 00:00:00"}) {
        errors.clear();
        At("2026-12-24 18:30:00");
        folder.Write("block_record.txt",
                     std::string(R"({"day": 4, "week": 6, "month": 6, "year": 6, "history": 6,
            "dayRecordDate": "2026-12-24 00:00:00", "monthRecordDate": "2026-12-01 00:00:00",
            "yearRecordDate": "2026-01-01 00:00:00", "weekRecordDate": ")") +
                         future + "\"}");
        GameRecord fresh;
        fresh.now = [this] { return now; };
        fresh.Init();
        EXPECT_EQ(fresh.data.week, 6) << future;
        EXPECT_EQ(fresh.data.weekRecordDate, "2026-12-20 00:00:00") << future;
        EXPECT_EQ(File()["weekRecordDate"], "2026-12-20 00:00:00") << future;
        EXPECT_EQ(errors.size(), 1u) << future;
        At("2026-12-27 00:00:00");  // the next Sunday: the week record resets as usual
        fresh.CheckDate();
        EXPECT_EQ(fresh.data.week, 0) << future;
    }
}

// A huge unreadable date is quoted by a short prefix only.
TEST_F(GameRecordTest, AHugeUnreadableDateIsQuotedShort) {
    folder.Write("block_record.txt",
                 "{\"history\": 2, \"dayRecordDate\": \"" + std::string(1u << 20, 'd') + "\"}");
    record.Init();
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_LT(e.size(), 200u);
    EXPECT_EQ(record.data.history, 2);
}

struct BadRecordCase {
    const char* what;
    std::string text;
};

class BadRecordsFile : public GameRecordTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadRecordsFile, IsSetAsideAndTheRecordsStartFromZero) {
    folder.Write("block_record.txt", GetParam().text);
    record.Init();
    ASSERT_EQ(errors.size(), 1u) << GetParam().what;
    EXPECT_NE(errors[0].find("block_record.txt is unreadable"), std::string::npos) << errors[0];
    EXPECT_EQ(folder.Read("block_record.txt.bad.1"), GetParam().text);
    EXPECT_FALSE(folder.Exists("block_record.txt"));
    EXPECT_EQ(record.data.history, 0);
    EXPECT_EQ(record.CheckRecord(12), ERecordType::History);
    EXPECT_EQ(File()["history"], 12);
}

INSTANTIATE_TEST_SUITE_P(
    GameRecord, BadRecordsFile,
    ::testing::Values(BadRecordCase{"not JSON", "{\"day\": 3,"}, BadRecordCase{"empty", ""},
                      BadRecordCase{"not an object", "[1, 2]"},
                      BadRecordCase{"a score that is text", R"({"history": "lots"})"},
                      BadRecordCase{"a date that is a number", R"({"dayRecordDate": 20261224})"},
                      BadRecordCase{"nested too deep", "{\"history\": 5, \"x\": " + std::string(100, '[') +
                                                           std::string(100, ']') + "}"}));

// Dates that can't be read count as 1 January of year 1: every period starts again, all time stays.
TEST_F(GameRecordTest, UnreadableDatesCountAsYearOne) {
    folder.Write("block_record.txt", R"({"day": 8, "week": 8, "month": 8, "year": 8, "history": 8,
        "dayRecordDate": "yesterday", "weekRecordDate": "", "monthRecordDate": "2026-13-01 00:00:00",
        "yearRecordDate": "soon"})");
    record.Init();
    EXPECT_EQ(record.data.day, 0);
    EXPECT_EQ(record.data.month, 0);
    EXPECT_EQ(record.data.year, 0);
    EXPECT_EQ(record.data.week, 0);
    EXPECT_EQ(record.data.history, 8);
    EXPECT_EQ(record.data.yearRecordDate, "2026-01-01 00:00:00");
    EXPECT_EQ(record.data.weekRecordDate, "2026-12-20 00:00:00");
    EXPECT_FALSE(folder.Exists("block_record.txt.bad.1"));
    EXPECT_EQ(errors.size(), 3u);  // the three texts that are not dates; an empty one is simply unset
}
