/*
 * Checks how ConfigReader copies JSON values into variables that already hold their defaults. Get
 * and AtLeast leave the variable alone when the key is absent or the value does not fit, and only
 * the second case is a fault. A fault adds a line to an error list owned by the caller and raises
 * the reader's own count. Rows and Inner pass a nested reader to a callback; its faults go to the
 * same list under a longer prefix and also count for the outer reader.
 */
#include "foundation/ConfigReader.h"

#include <gtest/gtest.h>

#include <array>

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

    // Reads all five values in every case, so a case about one key also shows that the other four
    // stay untouched.
    void Read(ConfigReader& r) {
        r.Get("count", count);
        r.Get("flag", flag);
        r.Get("word", word);
        r.Get("words", words);
        r.Get("counts", counts);
    }
    // Turns the whole record into one value, so a single comparison covers all fields.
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

// 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits, so it must be refused.
// The list ["x", 2] shows that one wrong element rejects the whole list and does not leave "x"
// behind.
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
    // With double braces the JSON library sees a list of key and value pairs and builds an object,
    // here with a single key.
    const json goodRecord{{c.key, json::parse(c.good)}};
    ConfigReader withGood(goodRecord, errors);
    good.Read(withGood);
    json expected = defaults;
    expected[c.key] = json::parse(c.good);
    EXPECT_EQ(good.AsJson(), expected);
    // The streamed text is evaluated only when the check fails, so errors[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(errors.empty()) << errors[0];

    Record bad;
    const json badRecord{{c.key, json::parse(c.bad)}};
    ConfigReader withBad(badRecord, errors, "table 1");
    bad.Read(withBad);
    EXPECT_EQ(bad.AsJson(), defaults) << c.bad;
    EXPECT_EQ(withBad.Faults(), 1);
    // The reader's third argument opens the line, followed by a colon and a space; without it the
    // line starts at the quoted key.
    EXPECT_EQ(errors, std::vector<std::string>{std::string("table 1: ") + c.fault});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ConfigReaderTest, ::testing::ValuesIn(kCases));

// A value under its floor keeps the default; a loader that keeps defaults says which value stays.
TEST(ConfigReaderFloorTest, ALowValueKeepsTheDefaultAndSaysWhichValueIsUsed) {
    const json record{{"rate", 0}, {"time", -1}, {"other", 4}, {"name", 3}};
    std::vector<std::string> errors;
    ConfigReader r(record, errors);
    // Switched on before the reads, so that their fault lines end in the value that stays, such as
    // "using 10".
    r.SayKeptValues();
    int rate = 10, time = 40, other = 1;
    std::string name = "x";
    EXPECT_FALSE(r.AtLeast("rate", 1, rate));
    EXPECT_FALSE(r.AtLeast("time", 0, time));
    EXPECT_TRUE(r.AtLeast("other", 1, other));
    // An absent key passes and leaves the variable as it is, so other still holds the 4 from the
    // read before.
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
        // Reading from a non-record succeeds and logs nothing, so only IsRecord tells it apart
        // from an empty object.
        EXPECT_TRUE(r.Get("count", count)) << text;
        EXPECT_EQ(count, 3);
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// A grid of three rows of three cells, laid out as {"line": [{"data": [...]}, ...]}.
struct GridCase {
    const char* grid;
    const char* fault;  // nullptr: read whole
};

// Cells take true, false and whole numbers, unlike a flag, which refuses 0. Every faulty grid has
// exactly one fault, and rows and cells are counted from 0 in its message.
const GridCase kGridCases[] = {
    {R"({"line": [{"data": [1, 0, 0]}, {"data": [false, true, 0]}, {"data": [0, 0, true]}]})", nullptr},
    {R"({"line": [{"data": [1, 0]}, {"data": [0, 1, 0]}, {"data": [0, 0, 1]}]})",
     "shape line 0: 'data' is 2 cells, not 3"},
    {R"({"line": [{"data": [1, 0, 0]}, {"data": [0, 1, 0, 0]}, {"data": [0, 0, 1]}]})",
     "shape line 1: 'data' is 4 cells, not 3"},
    {R"({"line": [{"data": [1, 0, 0]}, {"data": [0, 1, 0]}, {"data": [0, "x", 1]}]})",
     "shape line 2: 'data' cell 1 is not true, false or a whole number"},
    {R"({"line": [{"data": [1, 0, 0]}, {"data": [0, 1, 0]}, {"data": [0, 0.5, 1]}]})",
     "shape line 2: 'data' cell 1 is not true, false or a whole number"},
    {R"({"line": [{"data": [1, 0, 0]}, {"data": 7}, {"data": [0, 0, 1]}]})",
     "shape line 1: 'data' is not a list of cells"},
    {R"({"line": [{"data": [1, 0, 0]}, {}, {"data": [0, 0, 1]}]})", "shape line 1: 'data' is missing"},
    {R"({"line": [{"data": [1, 0, 0]}, [0, 1, 0], {"data": [0, 0, 1]}]})", "shape line 1: not a record"},
    {R"({"line": [{"data": [1, 0, 0]}, {"data": [0, 1, 0]}]})", "shape: 'line' is not a list of 3 rows"},
    {R"({"line": 3})", "shape: 'line' is not a list of 3 rows"},
};

class ConfigReaderGridTest : public ::testing::TestWithParam<GridCase> {};

// A grid is read whole or its faulty row keeps its cells and says where it is wrong.
TEST_P(ConfigReaderGridTest, EachFaultyRowSaysWhereAndKeepsItsCells) {
    const GridCase& c = GetParam();
    const json record = json::parse(c.grid);
    std::vector<std::string> errors;
    ConfigReader r(record, errors, "shape");
    std::array<std::array<bool, 3>, 3> cells{};
    // The callback returns nothing; Rows learns of a bad row through the nested reader's faults
    // and then returns false.
    const bool whole =
        r.Rows("line", 3, [&cells](ConfigReader& row, int y) { row.Cells("data", cells[y]); });
    if (!c.fault) {
        EXPECT_TRUE(whole);
        EXPECT_TRUE(errors.empty()) << errors[0];
        // The good grid has its set cells on the diagonal, so swapped or shifted cells would show,
        // except for a swap of rows with columns.
        for (int i = 0; i < 3; ++i)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(cells[i][x], x == i) << i << "," << x;
        return;
    }
    EXPECT_FALSE(whole);
    EXPECT_EQ(errors, std::vector<std::string>{c.fault});
    // The fault of a nested row is counted by the outer reader too.
    EXPECT_EQ(r.Faults(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryRowFault, ConfigReaderGridTest, ::testing::ValuesIn(kGridCases));

// An inner record's faults open with its key; an absent or non-record one is a fault of its own.
TEST(ConfigReaderGridTest, InnerRecordsArePlacedUnderTheirKey) {
    const json record = json::parse(R"({"at": {"x": "2"}, "bad": 3})");
    std::vector<std::string> errors;
    ConfigReader r(record, errors, "step 4");
    int x = 1;
    // "at" is a record, but the call still fails because the x inside it is a text. Its line
    // carries the longer prefix "step 4 at".
    EXPECT_FALSE(r.Inner("at", [&x](ConfigReader& at) { at.Get("x", x); }));
    EXPECT_FALSE(r.Inner("bad", [](ConfigReader&) {}));
    EXPECT_FALSE(r.Inner("none", [](ConfigReader&) {}));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"step 4 at: 'x' is not a whole number",
                                                "step 4: 'bad' is not a record", "step 4: 'none' is not a record"}));
    // One fault from inside "at" plus one each for "bad" and "none".
    EXPECT_EQ(r.Faults(), 3);
}

}  // namespace
