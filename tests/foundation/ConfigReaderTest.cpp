#include "foundation/ConfigReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// One record's values, each with a default the cases can tell from what they set.
struct Record {
    int count = 3;
    bool flag = true;
    std::string word = "idle";
    std::vector<std::string> words{"a"};
    std::vector<int> counts{1};

    void Read(ConfigReader& r) {
        r.Get("count", count);
        r.Get("flag", flag);
        r.Get("word", word);
        r.Get("words", words);
        r.Get("counts", counts);
    }
    json AsJson() const {
        return {{"count", count}, {"flag", flag}, {"word", word}, {"words", words}, {"counts", counts}};
    }
};

struct ConfigCase {
    const char* key;
    const char* good;
    const char* bad;    // another shape, or beyond 32 bits
    const char* fault;  // the one line it gives
};

const ConfigCase kCases[] = {
    {"count", "-7", "\"7\"", "'count' is not a whole number"},
    {"count", "-7", "2.5", "'count' is not a whole number"},
    {"count", "-7", "4294967297", "'count' is not a whole number"},
    {"flag", "false", "0", "'flag' is not true or false"},
    {"word", "\"busy\"", "5", "'word' is not a text"},
    {"words", "[\"x\", \"y\"]", "[\"x\", 2]", "'words' is not a list of texts"},
    {"counts", "[4, 5]", "4", "'counts' is not a list of whole numbers"},
};

class ConfigReaderTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigReaderTest, AbsentKeepsTheDefaultGoodIsReadBadKeepsTheDefaultWithOneFault) {
    const ConfigCase& c = GetParam();
    const json defaults = Record().AsJson();
    std::vector<std::string> errors;

    Record absent;
    const json empty = json::object();
    ConfigReader none(empty, errors);
    absent.Read(none);
    EXPECT_EQ(absent.AsJson(), defaults);
    EXPECT_TRUE(errors.empty());

    Record good;
    const json goodRecord{{c.key, json::parse(c.good)}};
    ConfigReader withGood(goodRecord, errors);
    good.Read(withGood);
    json expected = defaults;
    expected[c.key] = json::parse(c.good);
    EXPECT_EQ(good.AsJson(), expected);
    EXPECT_TRUE(errors.empty()) << errors[0];

    Record bad;
    const json badRecord{{c.key, json::parse(c.bad)}};
    ConfigReader withBad(badRecord, errors, "table 1");
    bad.Read(withBad);
    EXPECT_EQ(bad.AsJson(), defaults) << c.bad;
    EXPECT_EQ(withBad.Faults(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{std::string("table 1: ") + c.fault});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ConfigReaderTest, ::testing::ValuesIn(kCases));

// A value under its floor keeps the default; a loader that keeps defaults says which value stays.
TEST(ConfigReaderFloorTest, ALowValueKeepsTheDefaultAndSaysWhichValueIsUsed) {
    const json record{{"rate", 0}, {"time", -1}, {"other", 4}, {"name", 3}};
    std::vector<std::string> errors;
    ConfigReader r(record, errors);
    r.SayKeptValues();
    int rate = 10, time = 40, other = 1;
    std::string name = "x";
    EXPECT_FALSE(r.AtLeast("rate", 1, rate));
    EXPECT_FALSE(r.AtLeast("time", 0, time));
    EXPECT_TRUE(r.AtLeast("other", 1, other));
    EXPECT_TRUE(r.AtLeast("missing", 1, other));
    EXPECT_FALSE(r.Get("name", name));
    EXPECT_EQ(rate, 10);
    EXPECT_EQ(time, 40);
    EXPECT_EQ(other, 4);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"'rate' is 0, below 1; using 10", "'time' is -1, below 0; using 40",
                                        "'name' is not a text; using \"x\""}));
}

// Anything but an object reads as a record without fields.
TEST(ConfigReaderFloorTest, ANonRecordHasNoFields) {
    std::vector<std::string> errors;
    for (const char* text : {"[]", "3", "null", "\"count\""}) {
        const json notRecord = json::parse(text);
        ConfigReader r(notRecord, errors);
        int count = 3;
        EXPECT_FALSE(r.IsRecord()) << text;
        EXPECT_TRUE(r.Get("count", count)) << text;
        EXPECT_EQ(count, 3);
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
