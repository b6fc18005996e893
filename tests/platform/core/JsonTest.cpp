#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string>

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
