#include "platform/services/Prefs.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/platform/services/ServicesFixture.h"

using namespace platform;

namespace {
class PrefsTest : public DataFolderFixture {
protected:
    void WriteRaw(const std::string& text) { std::ofstream(dir / "prefs.json", std::ios::binary) << text; }
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("FTUE:Step", 3);
    Prefs::SetString("TimeRecord", "2026-01-01T12:00:00Z");
    Prefs::SetInt("Negative", -2147483647 - 1);
    Prefs::SetString("Unicode", "未找到");
    Prefs::Reload();  // as a new run would
    EXPECT_EQ(Prefs::GetInt("FTUE:Step"), 3);
    EXPECT_EQ(Prefs::GetString("TimeRecord"), "2026-01-01T12:00:00Z");
    EXPECT_EQ(Prefs::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetString("Unicode"), "未找到");
    auto j = nlohmann::json::parse(*DataFolder::Read("prefs.json"));
    EXPECT_EQ(j["FTUE:Step"], 3);
    Prefs::DeleteKey("FTUE:Step");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("FTUE:Step"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsReadAsDefaults) {
    EXPECT_EQ(Prefs::GetInt("Version"), 0);
    EXPECT_EQ(Prefs::GetString("Version"), "");
    EXPECT_FALSE(Prefs::HasKey("Version"));
    EXPECT_FALSE(DataFolder::Exists("prefs.json"));  // reading writes nothing
    Prefs::SetString("Version", "235");
    EXPECT_EQ(Prefs::GetInt("Version"), 0);
    Prefs::SetInt("Count", 7);
    EXPECT_EQ(Prefs::GetString("Count"), "");
    EXPECT_EQ(Prefs::GetInt("Count", 9), 7);
    EXPECT_EQ(Prefs::GetInt("Absent", 9), 9);
}

TEST_F(PrefsTest, OutOfRangeAndForeignValuesInTheFileAreIgnored) {
    // 18446744073709551615 would wrap round to -1 if it were read as a signed number.
    WriteRaw(R"({"big": 99999999999, "huge": 18446744073709551615, "real": 1.5, "list": [1], "ok": 4,
                 "text": "t"})");
    EXPECT_EQ(Prefs::GetInt("big"), 0);
    EXPECT_EQ(Prefs::GetInt("huge", 7), 7);
    EXPECT_EQ(Prefs::GetInt("real"), 0);
    EXPECT_FALSE(Prefs::HasKey("list"));
    EXPECT_EQ(Prefs::GetInt("ok"), 4);
    EXPECT_EQ(Prefs::GetString("text"), "t");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsStoredWithoutThrowing) {
    EXPECT_NO_THROW(Prefs::SetString("Name", "caf\xE9"));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("Name"), "caf\xEF\xBF\xBD");
}

class BrokenPrefs : public PrefsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenPrefs, ReadAsEmptyWithOneErrorAndMovedAsideBeforeTheNextSave) {
    WriteRaw(GetParam());
    EXPECT_EQ(Prefs::GetInt("FTUE:Step"), 0);
    EXPECT_EQ(Prefs::GetString("TimeRecord"), "");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs.json"), std::string::npos);
    // What may still be recovered by hand is kept out of the way of the next save.
    EXPECT_EQ(DataFolder::Read("prefs.json.bad.1"), GetParam());
    EXPECT_FALSE(DataFolder::Exists("prefs.json"));
    Prefs::SetInt("FTUE:Step", 2);
    auto j = nlohmann::json::parse(*DataFolder::Read("prefs.json"));
    EXPECT_EQ(j, (nlohmann::json{{"FTUE:Step", 2}}));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("FTUE:Step"), 2);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPrefs,
    ::testing::Values(std::string("{\"FTUE:Step\": 3, \"TimeRecord\": \"2026-0"),  // truncated
                      std::string(""), std::string("\x00\x01\x02garbage", 10), std::string("[1, 2, 3]"),
                      std::string("\"a\"")));
}  // namespace
