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
    Prefs::SetString("Version", "2.35");
    EXPECT_EQ(Prefs::GetInt("Version", 4), 4);
    Prefs::SetInt("Count", 7);
    EXPECT_EQ(Prefs::GetInt("Count", 9), 7);
    EXPECT_EQ(Prefs::GetInt("Absent", 9), 9);
}

// A value of another kind than the one asked for reads as what it plainly means when it has a plain
// meaning ("8" as a step, 2.35 as a version); otherwise it is the default with one error line per key,
// however often it is read. Either way the value stays in the file.
TEST_F(PrefsTest, ValuesOfAnotherKindReadAsWhatTheyPlainlyMean) {
    WriteRaw(R"({"FTUE:Step": "8", "Version": 2.35, "Code": 7, "TimeRecord": [1], "Name": {"a": 1},
                 "Sure": true})");
    EXPECT_EQ(Prefs::GetInt("FTUE:Step"), 8);
    EXPECT_EQ(Prefs::GetString("Version"), "2.35");
    EXPECT_EQ(Prefs::GetString("Code"), "7");
    EXPECT_TRUE(errors.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Prefs::GetInt("TimeRecord"), 0);
        EXPECT_EQ(Prefs::GetString("Name", "x"), "x");
        EXPECT_EQ(Prefs::GetInt("Sure", 2), 2);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "prefs.json: \"TimeRecord\" is not a whole number; using 0",
                          "prefs.json: \"Name\" is not a text; using \"x\"",
                          "prefs.json: \"Sure\" is not a whole number; using 2",
                      }));
    Prefs::SetInt("Other", 1);  // the next save keeps what could not be read
    auto j = nlohmann::json::parse(*DataFolder::Read("prefs.json"));
    EXPECT_EQ(j["TimeRecord"], nlohmann::json::array({1}));
    EXPECT_EQ(j["Version"], 2.35);
}

TEST_F(PrefsTest, OutOfRangeAndForeignValuesInTheFileAreIgnored) {
    // 18446744073709551615 would wrap round to -1 if it were read as a signed number.
    WriteRaw(R"({"big": 99999999999, "huge": 18446744073709551615, "real": 1.5, "list": [1], "ok": 4,
                 "text": "t"})");
    EXPECT_EQ(Prefs::GetInt("big"), 0);
    EXPECT_EQ(Prefs::GetInt("huge", 7), 7);
    EXPECT_EQ(Prefs::GetInt("real"), 0);
    EXPECT_EQ(Prefs::GetInt("ok"), 4);
    EXPECT_EQ(Prefs::GetString("text"), "t");
    // Each value that can't be used says so once.
    EXPECT_EQ(errors, (std::vector<std::string>{"prefs.json: \"big\" is out of range; using 0",
                                                "prefs.json: \"huge\" is out of range; using 7",
                                                "prefs.json: \"real\" is not a whole number; using 0"}));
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
    ::testing::Values(
        std::string("{\"FTUE:Step\": 3, \"TimeRecord\": \"2026-0"),  // truncated
                                                                     // nested deeper than any saved file is:
                                                                     // refused before it costs memory
        std::string("{\"a\":") + std::string(100, '[') + std::string(100, ']') + "}", std::string(""),
        std::string("\x00\x01\x02garbage", 10), std::string("[1, 2, 3]"), std::string("\"a\"")));
}  // namespace
