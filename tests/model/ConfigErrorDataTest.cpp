/*
 * Checks that ConfigErrorData::FromJson reads a full record and, for a field of the wrong type or
 * a root that is no object, returns nothing and adds a message to the caller's list.
 */
#include "model/ConfigErrorData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
TEST(ConfigErrorDataTest, ReadsTheRecordAndRefusesWrongTypes) {
    std::vector<std::string> error;
    auto kind = ConfigErrorData::FromJson(nlohmann::json::parse(R"({"desc": "d", "windowTemplate": "W/Drive",
        "errorScore": 4, "metaData": ["a", "b"]})"),
                                          error);
    ASSERT_TRUE(kind.has_value()) << error.size();
    EXPECT_EQ(kind->windowTemplate, "W/Drive");
    EXPECT_EQ(kind->errorScore, 4);
    EXPECT_EQ(kind->metaData, (std::vector<std::string>{"a", "b"}));

    // 1.5 is refused rather than rounded, and one number inside metaData is enough to refuse the
    // whole record.
    for (const char* bad : {R"({"errorScore": "4"})", R"({"errorScore": 1.5})", R"({"windowTemplate": 3})",
                            R"({"metaData": [1]})", R"([])"}) {
        error.clear();
        EXPECT_FALSE(ConfigErrorData::FromJson(nlohmann::json::parse(bad), error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
}  // namespace
