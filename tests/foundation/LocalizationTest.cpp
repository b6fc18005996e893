/*
 * Checks how tables of keys and texts are parsed, looked up and put on labels. LoadTable fills the
 * static Localization::data from a text, Init fills it from the asset of a language, and Get and
 * the Localization component read it. The table outlives a single test, so both fixtures empty it
 * in TearDown. Error lines are collected so that a test can count what was not found.
 */
#include "foundation/Localization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ui/Label.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {
// Copied into an ordered map, so it can be compared with the expected table directly.
std::map<std::string, std::string> Table() {
    return {Localization::data.begin(), Localization::data.end()};
}

struct TableCase {
    const char* what;
    std::string text;
    std::map<std::string, std::string> table;
    size_t errorLines;
};
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.what;
}

class LocalizationTableTest : public ::testing::TestWithParam<TableCase> {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink points at this fixture and must be removed before the fixture is destroyed.
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
        Localization::data.clear();
    }
    std::vector<std::string> errors;
};

TEST_P(LocalizationTableTest, ReadsKeyCommaTextLines) {
    Localization::LoadTable(GetParam().text, "Localization/Test");
    EXPECT_EQ(Table(), GetParam().table);
    EXPECT_EQ(errors.size(), GetParam().errorLines);
}

// CR LF has to count as one line end: if CR and LF each ended a line, "A,1\r\nB,2" would hold an
// empty line and the table would stop after A. The byte order mark is a literal of its own because
// a hex escape would swallow the following A as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, LocalizationTableTest,
    ::testing::Values(
        TableCase{"cut at the first comma only", "Title,Hello, world\n", {{"Title", "Hello, world"}}, 0},
        TableCase{"empty key and no comma are skipped", ",text\nnocomma\nB,2\n", {{"B", "2"}}, 0},
        TableCase{"stops at the first empty line", "A,1\n\nB,2\n", {{"A", "1"}}, 0},
        TableCase{"blank line of CR LF also stops", "A,1\r\n\r\nB,2\r\n", {{"A", "1"}}, 0},
        TableCase{
            "any line end", "A,1\r\nB,2\rC,3\nD,4", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}, 0},
        TableCase{"text kept as is", "K, spaced {0} \nE,\n", {{"K", " spaced {0} "}, {"E", ""}}, 0},
        TableCase{"keys are case-sensitive", "a,lower\nA,upper\n", {{"a", "lower"}, {"A", "upper"}}, 0},
        TableCase{"byte order mark is not part of the key",
                  "\xEF\xBB\xBF"
                  "A,1\n",
                  {{"A", "1"}},
                  0},
        TableCase{"UTF-8 text",
                  "Caf\xC3\xA9,\xE6\x9C\x8D\xE5\x8A\xA1\n",
                  {{"Caf\xC3\xA9", "\xE6\x9C\x8D\xE5\x8A\xA1"}},
                  0},
        TableCase{"repeated key keeps the first text", "A,1\nA,2\nB,3\n", {{"A", "1"}, {"B", "3"}}, 1},
        TableCase{"empty asset", "", {}, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names allow only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The table, components and assets of a temporary asset folder.
class LocalizationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Only English assets are written, so any other language lacks its table. The Help file is
        // running text and not a table, although it contains a comma.
        assets.Write("Localization/English.txt", "Greeting,Hello, operator\nTitle,Server\n");
        assets.Write("Localization/Help_English.txt", "Line one\nLine two, with a comma\n");
        platform::Resources::SetRoot(assets.path);
    }
    void TearDown() override {
        Localization::data.clear();
        EngineFixture::TearDown();
    }
    platform::Label* LabelOf(platform::Node* node) {
        return node ? node->GetComponent<platform::Label>() : nullptr;
    }

    TempFolder assets;
};

TEST_F(LocalizationTest, InitLoadsTheLanguageTable) {
    Localization::Init(platform::SystemLanguage::English);
    EXPECT_EQ(Localization::Get("Greeting"), "Hello, operator");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizationTest, GetOfAMissingKeyIsEmptyAndLogsOnce) {
    Localization::Init(platform::SystemLanguage::English);
    // The stored key is "Greeting"; lookup is case-sensitive, so the lower-case form is not found.
    EXPECT_EQ(Localization::Get("greeting"), "");
    ASSERT_EQ(errors.size(), 1u);
    // The Chinese text says that no localized string was found, with the key directly behind it.
    EXPECT_EQ(errors[0], "未找到本地化字符串greeting");
}

TEST_F(LocalizationTest, MissingTableIsEmptyWithOneErrorLine) {
    // There is no fallback to the English table: a language without an asset leaves the table
    // empty.
    Localization::Init(platform::SystemLanguage::French);
    EXPECT_TRUE(Localization::data.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LocalizationTest, LabelComponentTakesTheTextOfItsKey) {
    Localization::Init(platform::SystemLanguage::English);
    platform::Node* found = Instantiate("Found", R"({"components": [{"type": "Label", "text": "template"},
                                                     {"type": "Localization", "key": "Title"}]})");
    EXPECT_EQ(LabelOf(found)->Text(), "Server");
    // The components stand in the opposite order to the first node, and the unknown key leaves the
    // label's own text in place.
    platform::Node* missing =
        Instantiate("Missing", R"({"components": [{"type": "Localization", "key": "Nope"},
                                                         {"type": "Label", "text": "template"}]})");
    EXPECT_EQ(LabelOf(missing)->Text(), "template");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "未找到本地化key:Nope");
}

TEST_F(LocalizationTest, FileComponentTakesTheWholeLongText) {
    // Init is not called here, since this component loads Help_English itself and does not use the
    // table. The text arrives whole, with its line ends and its comma.
    platform::Node* help = Instantiate("Help", R"({"components": [{"type": "Label", "text": "template"},
                                                   {"type": "LocalizationFile", "file": "Help"}]})");
    EXPECT_EQ(LabelOf(help)->Text(), "Line one\nLine two, with a comma\n");
    // There is no Nothing_English asset, so the label keeps its text and one error line is logged.
    platform::Node* none = Instantiate("None", R"({"components": [{"type": "Label", "text": "template"},
                                                   {"type": "LocalizationFile", "file": "Nothing"}]})");
    EXPECT_EQ(LabelOf(none)->Text(), "template");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LocalizationTest, LanguageActiveHidesNodesOfOtherLanguages) {
    platform::Node* english =
        Instantiate("English", R"({"components": [{"type": "LanguageActive", "language": "English"}]})");
    // A node for another language is still created, only inactive.
    platform::Node* french =
        Instantiate("French", R"({"components": [{"type": "LanguageActive", "language": "French"}]})");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(french, nullptr);
    EXPECT_TRUE(english->ActiveInHierarchy());
    EXPECT_FALSE(french->ActiveInHierarchy());
    // Language names must match in case. An unknown one makes the whole instantiation fail with
    // null, whereas a known but different language merely hides the node.
    EXPECT_EQ(Instantiate("Bad", R"({"components": [{"type": "LanguageActive", "language": "english"}]})"),
              nullptr);
}

}  // namespace
