#include <gtest/gtest.h>

#include "platform/headless/ScriptRunner.h"
#include "platform/headless/Selector.h"
#include "support/EngineFixture.h"

using platform::ScriptRunner;
using platform::Selector;

namespace {

struct BadLine {
    const char* script;
    const char* error;
};
class ScriptParseTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseTest, NamesTheLineOfTheFault) {
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(GetParam().script, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptParseTest,
    ::testing::Values(BadLine{"frames 1\njump 3 4\n", "script line 2: unknown command 'jump'"},
                      BadLine{"tap 10\n", "script line 1: wrong number of arguments for tap"},
                      BadLine{"# hello\n\nframes x\n", "script line 3: frames needs a whole number"},
                      BadLine{"clock 10\n", "script line 1: clock needs +SECONDS"},
                      BadLine{"expect A/ active\n", "script line 1: malformed selector A/"},
                      BadLine{"expect A maybe\n",
                              "script line 1: expect SELECTOR active|inactive|text REGEX"},
                      BadLine{"expect A text (\n", "script line 1: malformed regular expression ("},
                      BadLine{"expect-file ../x exists\n", "script line 1: ../x is not a data file name"},
                      BadLine{"expect-file a.json holds x\n",
                              "script line 1: expect-file NAME exists|missing|contains REGEX"},
                      BadLine{"expect-file a.json contains (\n", "script line 1: malformed regular expression ("},
                      BadLine{"drag 1 2 3 4 0\n", "script line 1: drag STEPS is a whole number above 0"}));

TEST(ScriptParseTest, CommentsBlankLinesAndRegexesWithBlanks) {
    std::string error;
    auto s = ScriptRunner::Parse(
        "# setup\n  \nframes 2 # two\nexpect Title text ^Hello world$\npress Item[1]\n"
        "expect-file analytics.jsonl contains \"event\": \"new_user_step_0\"\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->Commands().size(), 4u);
    EXPECT_EQ(s->Commands()[1].args[2], "^Hello world$");
    EXPECT_EQ(s->Commands()[2].line, 5);
    EXPECT_EQ(s->Commands()[3].args[2], "\"event\": \"new_user_step_0\"");
}

class SelectorTest : public EngineFixture {};

TEST_F(SelectorTest, MatchesDescendantsAtAnyDepthAndPicksByIndex) {
    Instantiate("Desk", R"({"children": [
        {"name": "Win", "children": [{"name": "Body", "children": [{"name": "OnOk"}]}]},
        {"name": "Win", "children": [{"name": "OnOk"}]},
        {"name": "OnOk"}]})");
    auto names = [&](const char* text) {
        std::vector<std::string> out;
        for (auto* n : Selector::Parse(text)->Match(Root())) out.push_back(n->Path());
        return out;
    };
    EXPECT_EQ(names("Win/OnOk"), (std::vector<std::string>{"Desk/Win/Body/OnOk", "Desk/Win/OnOk"}));
    EXPECT_EQ(names("OnOk[2]"), (std::vector<std::string>{"Desk/OnOk"}));
    EXPECT_EQ(names("Win[1]/OnOk"), (std::vector<std::string>{"Desk/Win/OnOk"}));
    EXPECT_TRUE(names("OnOk[3]").empty());
    EXPECT_TRUE(names("Nope/OnOk").empty());
    for (const char* bad : {"", "/A", "A//B", "A[", "A[x]", "[1]"}) EXPECT_FALSE(Selector::Parse(bad)) << bad;
}

}  // namespace
