#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}
}  // namespace

// Nesting is bounded: a file of nothing but "[" used to cost about 77 bytes of memory a byte and end
// in std::bad_alloc; now it is refused at the limit like any syntax error.
TEST(JsonParseTest, NestingBeyondTheLimitIsRefusedNotBuilt) {
    EXPECT_TRUE(Json::Parse(Nested(Json::kMaxDepth)));
    EXPECT_TRUE(Json::Parse("{\"a\": " + Nested(Json::kMaxDepth - 1) + "}"));
    std::string why;
    EXPECT_FALSE(Json::Parse(Nested(Json::kMaxDepth + 1), &why));
    EXPECT_NE(why.find("nested deeper than 64"), std::string::npos) << why;
    EXPECT_FALSE(Json::Parse("{\"a\": {\"b\": " + Nested(Json::kMaxDepth - 1) + "}}", &why));
    // 20 MB of "[" after a key: refused at the limit without building the levels.
    EXPECT_FALSE(Json::Parse("{\"a\":" + std::string(20u << 20, '['), &why));
    EXPECT_NE(why.find("nested deeper"), std::string::npos) << why;
}

TEST(JsonParseTest, SyntaxErrorsAndEmptyTextSayWhy) {
    std::string why;
    EXPECT_FALSE(Json::Parse("", &why));
    EXPECT_EQ(why, "empty");
    EXPECT_FALSE(Json::Parse("{\"a\": tr", &why));
    EXPECT_NE(why.find("parse error"), std::string::npos) << why;
    EXPECT_EQ(*Json::Parse(R"({"a": [1, {"b": null}]})"),
              nlohmann::json::parse(R"({"a": [1, {"b": null}]})"));
}

struct WholeCase {
    const char* json;
    std::optional<long long> value;
    const char* why;  // when there is no value
};

// Saved whole numbers read as what they plainly mean; anything else is named.
TEST(JsonWholeNumberTest, ReadsWhatANumberPlainlyMeans) {
    const WholeCase cases[] = {
        {"8", 8, ""},
        {"\"8\"", 8, ""},
        {"\"-12\"", -12, ""},
        {"\"+5\"", 5, ""},
        {"8.0", 8, ""},
        {"-2147483648", -2147483648LL, ""},
        {"2147483648", std::nullopt, Json::kOutOfRange},
        {"18446744073709551615", std::nullopt, Json::kOutOfRange},
        {"\"99999999999999999999999\"", std::nullopt, Json::kOutOfRange},
        {"1e300", std::nullopt, Json::kOutOfRange},
        {"2.35", std::nullopt, Json::kNotWhole},
        {"\"8 \"", std::nullopt, Json::kNotWhole},
        {"\"\"", std::nullopt, Json::kNotWhole},
        {"\"+-5\"", std::nullopt, Json::kNotWhole},
        {"\"lots\"", std::nullopt, Json::kNotWhole},
        {"[1]", std::nullopt, Json::kNotWhole},
        {"true", std::nullopt, Json::kNotWhole},
        {"null", std::nullopt, Json::kNotWhole},
    };
    for (const WholeCase& c : cases) {
        std::string why;
        EXPECT_EQ(Json::WholeNumber(nlohmann::json::parse(c.json), INT32_MIN, INT32_MAX, &why), c.value)
            << c.json;
        if (!c.value) {
            EXPECT_EQ(why, c.why) << c.json;
        }
    }
}

TEST(JsonTextTest, NumbersReadAsTheirTextOtherKindsAsNothing) {
    EXPECT_EQ(Json::Text(nlohmann::json::parse("\"2.35\"")), "2.35");
    EXPECT_EQ(Json::Text(nlohmann::json::parse("2.35")), "2.35");
    EXPECT_EQ(Json::Text(nlohmann::json::parse("5")), "5");
    EXPECT_EQ(Json::Text(nlohmann::json::parse("[1]")), std::nullopt);
    EXPECT_EQ(Json::Text(nlohmann::json::parse("null")), std::nullopt);
}

namespace {
// What the shallow reader keeps of a value: single values whole, objects and lists empty.
nlohmann::json Shallow(const nlohmann::json& v) {
    if (v.is_object()) return nlohmann::json::object();
    if (v.is_array()) return nlohmann::json::array();
    return v;
}

// A whole tree as the shallow reader gives it: the root's values shallow, the list "errors" emptied and
// its items (the last list under that key) shallow in `items`.
nlohmann::json ShallowTree(const nlohmann::json& whole, std::vector<nlohmann::json>& items) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : whole.items()) out[key] = Shallow(value);
    if (auto it = whole.find("errors"); it != whole.end() && it->is_array())
        for (const nlohmann::json& item : *it) {
            nlohmann::json kept = Shallow(item);
            if (item.is_object())
                for (const auto& [key, value] : item.items()) kept[key] = Shallow(value);
            items.push_back(std::move(kept));
        }
    return out;
}
}  // namespace

// The shallow reader keeps exactly what the readers of saved files look at in the whole tree, and fails
// where the whole parse fails, for the same reason.
TEST(JsonParseShallowTest, KeepsWhatTheWholeTreeHoldsOneLevelDown) {
    const std::string cases[] = {
        R"({"a": 1, "b": "text", "c": true, "d": null, "e": -2.5, "f": 18446744073709551615})",
        R"({"a": {"b": [1, 2]}, "c": [[3]], "errors": [{"id": 1, "x": [1], "y": {"z": 2}}, 7, [8]]})",
        // a key twice: its last value counts, also for the list (a list, then a number, then a list)
        R"({"a": 1, "a": [2], "errors": [{"id": 1}], "errors": 5, "errors": [{"id": 2, "id": "3"}]})",
        R"({"errors": [{"id": 1}, {"id": 2}], "errors": {"id": 3}})",
        R"({"errors": [{"id": 1}], "errors": [], "hasRecord": true})",
        // "errors" only counts at the root
        R"({"a": {"errors": [{"id": 1}]}, "b": [{"errors": [2]}]})",
        R"({"errors": [[{"id": 1}], {"errors": [{"id": 2}]}, {"": 4, "id": {}}]})",
        R"({"id": 1e400, "x": -1e400, "big": 123456789012345678901234567890, "neg": -9223372036854775809})",
        R"({"s": "\u00e9\ud83d\ude00\n", "\u0000": 1})",
        R"({})",
        // not an object
        "[{\"errors\": [1]}]",
        "\"errors\"",
        "null",
        "3",
        // unreadable
        "",
        " ",
        "{\"errors\": [{\"id\": 1}, {\"id\": 2",
        "{\"a\": 1} x",
        "{\"a\": 1,}",
        "{\"a\": \"\xff\"}",
        // 64 levels are read, 65 are not
        "{\"errors\": [{\"id\": " + Nested(Json::kMaxDepth - 3) + "}]}",
        "{\"errors\": [{\"id\": " + Nested(Json::kMaxDepth - 2) + "}]}",
        "{\"a\":" + std::string(1000, '['),
        "[" + Nested(Json::kMaxDepth) + "]",
    };
    for (const std::string& text : cases) {
        std::string whyWhole = "(none)", whyShallow = "(none)";
        std::optional<nlohmann::json> whole = Json::Parse(text, &whyWhole);
        if (whole && !whole->is_object()) whole.reset(), whyWhole = "not a JSON object";
        int starts = 0;
        std::vector<nlohmann::json> items;
        const Json::ListReader list{"errors",
                                    [&] {
                                        ++starts;
                                        items.clear();
                                    },
                                    [&](nlohmann::json&& item) { items.push_back(std::move(item)); }};
        std::optional<nlohmann::json> shallow = Json::ParseShallow(text, &whyShallow, &list);
        ASSERT_EQ(shallow.has_value(), whole.has_value()) << text;
        if (!whole) {
            EXPECT_EQ(whyShallow, whyWhole) << text;
            continue;
        }
        std::vector<nlohmann::json> wantItems;
        EXPECT_EQ(*shallow, ShallowTree(*whole, wantItems)) << text;
        if (shallow->value("errors", nlohmann::json()).is_array()) {
            EXPECT_EQ(nlohmann::json(items), nlohmann::json(wantItems)) << text;
        }
    }
}
