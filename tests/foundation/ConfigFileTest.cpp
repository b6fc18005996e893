/*
 * Feeds small CSV texts to ConfigFile and checks the resulting table. The first line gives the
 * column names, the second their types, and later lines are rows found by the key in their first
 * column. Parsing only indexes the rows; Get builds a record the first time its key is asked for,
 * fills it through the pointers from Fields() and keeps it under that key. The fixture gathers
 * error log lines, so a test can tell a silent default from a reported fault.
 */
#include "foundation/ConfigFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "foundation/ConfigCSV.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace {
struct NamedRow : ConfigObject {
    std::int32_t id = 0;
    std::string name;

protected:
    // The order here must follow the table's columns, because values are matched to fields by
    // position and not by name.
    std::vector<FieldRef> Fields() override { return {&id, &name}; }
};

struct SizedRow : ConfigObject {
    std::int32_t id = 0;
    std::string name;
    std::int32_t size = 0;

protected:
    std::vector<FieldRef> Fields() override { return {&id, &name, &size}; }
};

// A record whose first field is a string: it fits no table with an int key column.
struct TextKeyRow : ConfigObject {
    std::string id;
    std::string name;

protected:
    std::vector<FieldRef> Fields() override { return {&id, &name}; }
};

ConfigFile Table(const std::string& text) {
    // The bytes go in unchanged, so each test decides for itself between CR LF and LF line ends.
    return ConfigFile(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::int32_t> Keys(const ConfigFile& table) {
    std::vector<std::int32_t> keys;
    for (const auto& [key, line] : table.indexDict) keys.push_back(key);
    // Sorted so that a comparison does not depend on the order in which the index is walked.
    std::sort(keys.begin(), keys.end());
    return keys;
}

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
    }
    std::vector<std::string> errors;
};

TEST_F(ConfigFileTest, ReadsNamesTypesAndKeyedRows) {
    ConfigFile table = Table("id,name\r\nint,str\r\n7,abc\r\n");
    EXPECT_EQ(table.colNames, (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(table.colTypes, (std::vector<ECSVDataType>{ECSVDataType::Int, ECSVDataType::String}));
    EXPECT_EQ(Keys(table), (std::vector<std::int32_t>{7}));
    const NamedRow* row = table.Get<NamedRow>(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 7);
    EXPECT_EQ(row->name, "abc");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigFileTest, LineFeedsAloneCutTheLastByteOfEveryLine) {
    // The last byte of a line is dropped as if it were the CR. Here that turns "name" into "nam"
    // and "str" into "st", which is no known type, so the name column is not read at all. The key
    // 7 survives because it ends at the comma.
    ConfigFile table = Table("id,name\nint,str\n7,abc\n");
    EXPECT_EQ(table.colNames, (std::vector<std::string>{"id", "nam"}));
    EXPECT_EQ(table.colTypes, (std::vector<ECSVDataType>{ECSVDataType::Int, ECSVDataType::None}));
    const NamedRow* row = table.Get<NamedRow>(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 7);
    EXPECT_EQ(row->name, "");
}

struct KeysCase {
    const char* what;
    std::string body;  // the data rows after "id,name\r\nint,str\r\n"
    std::vector<std::int32_t> keys;
};
void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from ConfigFileTest.
class ConfigFileKeysTest : public ConfigFileTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ConfigFileKeysTest, IndexesOnlyRowsWithAKey) {
    ConfigFile table = Table("id,name\r\nint,str\r\n" + GetParam().body);
    EXPECT_EQ(Keys(table), GetParam().keys);
    EXPECT_TRUE(errors.empty());
}

// A row needs a comma after its key to be indexed, and one without is passed over silently. In the
// text without a final line end, the byte that gets cut lies behind the comma, so key 2 is still
// found.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigFileKeysTest,
    ::testing::Values(KeysCase{"blank line", "1,a\r\n\r\n2,b\r\n", {1, 2}},
                      KeysCase{"line without a comma", "1,a\r\nlonely\r\n2,b\r\n", {1, 2}},
                      KeysCase{"leading zero", "012,a\r\n", {12}},
                      KeysCase{"empty key field", ",a\r\n5,b\r\n", {5}},
                      KeysCase{"no final line end", "1,a\r\n2,b", {1, 2}}, KeysCase{"no data rows", "", {}}),
    [](const auto& info) {
        // Test names may not contain spaces, so the readable case names are adapted here.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ConfigFileTest, EmptyFileGivesAnEmptyTable) {
    ConfigFile table = Table("");
    EXPECT_TRUE(table.colNames.empty());
    EXPECT_TRUE(table.colTypes.empty());
    EXPECT_TRUE(table.indexDict.empty());
    // Key 0 counts as missing like any other; no blank record is made for it.
    EXPECT_EQ(table.Get<NamedRow>(0), nullptr);
}

TEST_F(ConfigFileTest, EmptyMiddleFieldAndTrailingComma) {
    // The empty field in "8,,42" keeps its place, so 42 lands in size and not in name.
    ConfigFile table = Table("id,name,size\r\nint,str,int\r\n8,,42\r\n9,x,\r\n");
    const SizedRow* eight = table.Get<SizedRow>(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->name, "");
    EXPECT_EQ(eight->size, 42);
    // Two pieces for three fields: the types row matches the class, so the leading fields are filled.
    const SizedRow* nine = table.Get<SizedRow>(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->id, 9);
    EXPECT_EQ(nine->name, "x");
    EXPECT_EQ(nine->size, 0);
}

TEST_F(ConfigFileTest, RowThatFitsNeitherFieldsNorTypesWritesNothing) {
    // The row has two pieces and two types, but SizedRow has three fields. With neither count
    // matching, not even the leading id is written, yet a record with its defaults is returned.
    ConfigFile table = Table("id,name\r\nint,str\r\n5,abc\r\n");
    const SizedRow* row = table.Get<SizedRow>(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 0);
    EXPECT_EQ(row->name, "");
}

TEST_F(ConfigFileTest, ColumnOfTypeNoneKeepsTheDefault) {
    // "string" is not a type marker, so that column is skipped, but it still takes up its position
    // and 3 reaches size.
    ConfigFile table = Table("id,name,size\r\nint,string,int\r\n5,abc,3\r\n");
    const SizedRow* row = table.Get<SizedRow>(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 5);
    EXPECT_EQ(row->name, "");
    EXPECT_EQ(row->size, 3);
}

TEST_F(ConfigFileTest, RecordIsBuiltOnceAndKeyedByKeyAlone) {
    ConfigFile table = Table("id,name\r\nint,str\r\n7,abc\r\n");
    EXPECT_TRUE(table.configObjects.empty());
    const NamedRow* first = table.Get<NamedRow>(7);
    EXPECT_EQ(table.Get<NamedRow>(7), first);
    EXPECT_EQ(table.configObjects.size(), 1u);
    // The record kept for key 7 is a NamedRow. Asking for another class under the same key gives
    // null; it does not build a second record.
    EXPECT_EQ(table.Get<SizedRow>(7), nullptr);
    EXPECT_EQ(table.Get<NamedRow>(8), nullptr);
}

TEST_F(ConfigFileTest, DuplicateKeyKeepsTheFirstRowAndSaysSo) {
    ConfigFile table = Table("id,name\r\nint,str\r\n3,first\r\n3,second\r\n4,other\r\n");
    EXPECT_EQ(Keys(table), (std::vector<std::int32_t>{3, 4}));
    ASSERT_NE(table.Get<NamedRow>(3), nullptr);
    EXPECT_EQ(table.Get<NamedRow>(3)->name, "first");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("key 3"), std::string::npos) << errors[0];
}

TEST_F(ConfigFileTest, FieldOfTheWrongTypeFailsTheRecord) {
    ConfigFile table = Table("id,name\r\nint,str\r\n7,abc\r\n");
    // A clash between a column's type and its field's type yields null, unlike a mismatch in
    // counts, which yields a record of defaults.
    EXPECT_EQ(table.Get<TextKeyRow>(7), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "CSV table: row 7: column 0 is int but its record field is a string");
    // Nothing was cached, so the right class still gets the row.
    ASSERT_NE(table.Get<NamedRow>(7), nullptr);
}

TEST_F(ConfigFileTest, RowLongerThanItsTypesFillsWhatIsTyped) {
    // Three pieces match the three fields, so filling goes ahead, but the types row covers two
    // columns. The 9 has no type, is left out and causes the one error line.
    ConfigFile table = Table("id,name,size\r\nint,str\r\n5,abc,9\r\n");
    const SizedRow* row = table.Get<SizedRow>(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 5);
    EXPECT_EQ(row->name, "abc");
    EXPECT_EQ(row->size, 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ConfigFileTest, LoadReadsThePackedFileOrNothing) {
    TempFolder assets;
    assets.Write("Configs/t.csv", "id,name\r\nint,str\r\n1,one\r\n");
    auto previous = platform::Resources::Root();
    platform::Resources::SetRoot(assets.path);
    std::optional<ConfigFile> table = ConfigCSV::Load("Configs/t.csv");
    std::optional<ConfigFile> missing = ConfigCSV::Load("Configs/none.csv");
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the shared root on a deleted folder.
    platform::Resources::SetRoot(previous);
    ASSERT_TRUE(table.has_value());
    ASSERT_NE(table->Get<NamedRow>(1), nullptr);
    EXPECT_EQ(table->Get<NamedRow>(1)->name, "one");
    EXPECT_FALSE(missing.has_value());
    // A missing file is reported only by the empty optional; nothing is logged.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
