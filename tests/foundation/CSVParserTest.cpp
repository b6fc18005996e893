#include "foundation/CSVParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<std::string> Pieces(const std::string& text, char separator) {
    auto data = Bytes(text);
    std::vector<std::string> out;
    for (CSVSplitInfo piece :
         CSVParser::SplitData(data, 0, std::int32_t(data.size()) - 1, std::uint8_t(separator)))
        out.push_back(std::string(text.begin() + piece.start, text.begin() + piece.end + 1));
    return out;
}

struct SplitCase {
    std::string range;  // the whole range, its last byte included
    char separator;
    std::vector<std::string> pieces;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.range);
}

class CSVSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CSVSplitTest, CutsTheRangeIntoPieces) {
    EXPECT_EQ(Pieces(GetParam().range, GetParam().separator), GetParam().pieces) << GetParam().range;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CSVSplitTest,
    ::testing::Values(
        // The last byte of a range (a line's CR) never belongs to the last piece.
        SplitCase{"7,abc\r", ',', {"7", "abc"}}, SplitCase{"8,,x\r", ',', {"8", "", "x"}},
        SplitCase{"9,x,\r", ',', {"9", "x"}}, SplitCase{"a\r", ',', {"a"}}, SplitCase{"\r", ',', {}},
        SplitCase{"", ',', {}}, SplitCase{"abc", ',', {"ab"}},
        // The first byte is never a separator, so a leading comma stays in the first piece.
        SplitCase{",a\r", ',', {",a"}}, SplitCase{",,\r", ',', {","}},
        // A whole file split into lines keeps each line's CR and drops the final LF.
        SplitCase{"x\r\ny\r\n", '\n', {"x\r", "y\r"}},
        SplitCase{"x\r\n\r\ny\r\n", '\n', {"x\r", "\r", "y\r"}}, SplitCase{"x\ny", '\n', {"x"}}));

TEST(CSVParserTest, SplitDataAppendsToTheGivenList) {
    auto data = Bytes("a,b\r");
    std::vector<CSVSplitInfo> splits{{100, 200}};
    CSVParser::SplitData(data, splits, 0, 3, ',');
    EXPECT_EQ(splits, (std::vector<CSVSplitInfo>{{100, 200}, {0, 0}, {2, 2}}));
}

TEST(CSVParserTest, FirstSplitWithoutSeparatorEndsAtZero) {
    auto data = Bytes("xx\r\nabc\r\n5,e\r\n");
    EXPECT_EQ(CSVParser::GetFirstSplit(data, 4, 7, ','), (CSVSplitInfo{4, 0}));
    EXPECT_TRUE(CSVParser::GetFirstSplit(data, 4, 7, ',').IsEmpty());
    EXPECT_EQ(CSVParser::GetFirstSplit(data, 9, 12, ','), (CSVSplitInfo{9, 9}));
    // The byte at the start is not looked at: a leading comma is part of the first piece.
    auto lead = Bytes(",1,2\r");
    EXPECT_EQ(CSVParser::GetFirstSplit(lead, 0, 4, ','), (CSVSplitInfo{0, 1}));
}

struct IntCase {
    std::string text;
    std::int32_t value;
};
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class CSVIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(CSVIntTest, ReadsDigitsWithoutChecking) {
    auto data = Bytes("#" + GetParam().text + "#");
    CSVSplitInfo slice{1, std::int32_t(GetParam().text.size())};
    EXPECT_EQ(CSVParser::GetInt(data, slice), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Slices, CSVIntTest,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"7", 7}, IntCase{"012", 12},
                                           IntCase{"2147483647", 2147483647}, IntCase{"", 0},
                                           // Non-digits count as (byte - '0'): meaningless, never a crash.
                                           IntCase{"12a", 12 * 10 + ('a' - '0')}, IntCase{"-1", -3 * 10 + 1},
                                           IntCase{" 5", -16 * 10 + 5},
                                           // Too many digits wrap around like 32-bit arithmetic.
                                           IntCase{"4294967296", 0}, IntCase{"2147483648", -2147483647 - 1}));

TEST(CSVParserTest, StringTakesEachByteAsTheCharacterOfThatCode) {
    auto data = Bytes("abc\r");
    EXPECT_EQ(CSVParser::GetString(data, {0, 2}), "abc");
    EXPECT_EQ(CSVParser::GetString(data, {1, 0}), "");
    // Bytes above 127 are the characters U+0080..U+00FF, so a UTF-8 sequence becomes two wrong characters.
    auto high = Bytes("\xE9\xC3\xA9");
    EXPECT_EQ(CSVParser::GetString(high, {0, 0}), "\xC3\xA9");
    EXPECT_EQ(CSVParser::GetString(high, {1, 2}), "\xC3\x83\xC2\xA9");
}

struct TypeCase {
    std::string text;
    ECSVDataType type;
};
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class CSVTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CSVTypeTest, MatchesTheMarkersExactly) {
    auto data = Bytes(GetParam().text + "\r");
    CSVSplitInfo slice{0, std::int32_t(GetParam().text.size()) - 1};
    EXPECT_EQ(CSVParser::GetDataType(data, slice), GetParam().type) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, CSVTypeTest,
    ::testing::Values(TypeCase{"int", ECSVDataType::Int}, TypeCase{"str", ECSVDataType::String},
                      TypeCase{"Int", ECSVDataType::None}, TypeCase{"st", ECSVDataType::None},
                      TypeCase{"string", ECSVDataType::None}, TypeCase{" int", ECSVDataType::None},
                      TypeCase{"int\r", ECSVDataType::None}, TypeCase{"", ECSVDataType::None}));

}  // namespace
