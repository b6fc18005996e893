/*
 * Checks the script runner's parser, its file reader and its node selectors, mostly through tables
 * of bad input and the exact error each must give. Parse turns script text into commands or fails
 * with a message that carries the line number. ReadScript returns a file's text or a one-line
 * reason for refusing the path. Selectors are tested apart from scripts, against a small tree
 * built from JSON. The exact comparisons make the messages part of the contract, so a reworded
 * message has to be changed here as well.
 */
#include <gtest/gtest.h>
#include <re2/re2.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/headless/ScriptRunner.h"
#include "platform/headless/Selector.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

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
    ::testing::Values(
        BadLine{"frames 1\njump 3 4\n", "script line 2: unknown command 'jump'"},
        BadLine{"tap 10\n", "script line 1: wrong number of arguments for tap"},
        BadLine{"# hello\n\nframes x\n", "script line 3: frames needs a whole number"},
        BadLine{"clock 10\n",
                "script line 1: clock needs +SECONDS (a finite number of seconds the clock can hold)"},
        BadLine{"expect A/ active\n", "script line 1: malformed selector A/"},
        BadLine{"expect A maybe\n", "script line 1: expect SELECTOR active|inactive|text REGEX"},
        BadLine{"expect A text (\n", "script line 1: malformed regular expression ( (missing ): ()"},
        BadLine{"expect-file ../x exists\n", "script line 1: ../x is not a data file name"},
        BadLine{"expect-file a.json holds x\n",
                "script line 1: expect-file NAME exists|missing|contains REGEX"},
        BadLine{"expect-file a.json contains (\n",
                "script line 1: malformed regular expression ( (missing ): ()"},
        BadLine{"drag 1 2 3 4 0\n", "script line 1: drag STEPS is a whole number above 0"}));

// Numbers the runner can't represent are refused where they stand instead of overflowing: a wait of
// 1e300 seconds used to run no frame at all and let the next expectation pass.
struct OutOfRange {
    const char* line;
    const char* problem;  // the message after "script line 2: "
};
class ScriptNumberTest : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(ScriptNumberTest, IsRefusedWithItsLineNumber) {
    std::string error;
    // A valid line goes first, so the expected number is 2 and a parser that always said 1 would
    // fail.
    EXPECT_FALSE(ScriptRunner::Parse(std::string("frames 1\n") + GetParam().line + "\n", error));
    EXPECT_EQ(error, std::string("script line 2: ") + GetParam().problem);
}

constexpr const char* kWait = "wait needs seconds (0 to 1e+06)";
constexpr const char* kTap = "tap needs X Y in pixels (at most 1e+06)";
constexpr const char* kClock = "clock needs +SECONDS (a finite number of seconds the clock can hold)";
// The values sit just past a limit or outside what a number type holds: 1000001 is one above the
// maximum of 1e6, and 1e39 fits a double but not a float. Infinity and nan need rows of their own
// because number parsers commonly accept them, and a nan fails every comparison, so a test for
// "too large" alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScriptNumberTest,
    ::testing::Values(
        OutOfRange{"wait 1e300", kWait}, OutOfRange{"wait inf", kWait}, OutOfRange{"wait nan", kWait},
        OutOfRange{"wait -1", kWait}, OutOfRange{"wait 0x10", kWait}, OutOfRange{"wait 1000001", kWait},
        OutOfRange{"tap inf 3", kTap}, OutOfRange{"tap 3 nan", kTap}, OutOfRange{"tap 1e39 3", kTap},
        OutOfRange{"clock +inf", kClock}, OutOfRange{"clock +nan", kClock},
        OutOfRange{"clock +1e300", kClock}, OutOfRange{"clock +-5", kClock},
        OutOfRange{"drag 0 0 1e300 0", "drag needs X1 Y1 X2 Y2 [STEPS] in pixels (at most 1e+06)"}));

// A plain TEST may share the name of the parameterized class, since the instantiated suite runs
// under its prefix, as Faults/ScriptParseTest.
TEST(ScriptParseTest, NumbersInRangeAreTaken) {
    std::string error;
    auto s =
        ScriptRunner::Parse("wait 0\nwait 2.5\nwait 1e6\ntap -3 1e2\nclock +9000000000\nclock +0.5\n", error);
    EXPECT_TRUE(s) << error;
}

// The regular expressions of "expect ... text" are matched in linear time without recursion: a pattern
// nested 20,000 deep used to crash the runner; now it is compiled and matched like any other.
TEST(ScriptParseTest, DeeplyNestedRegularExpressionsNeverCrash) {
    for (int depth : {10, 1000, 20000}) {
        // Depth 10 gives ten opening brackets, an a and ten closing ones; depth 20000 makes a
        // pattern of 40001 characters.
        std::string re = std::string(size_t(depth), '(') + "a" + std::string(size_t(depth), ')');
        std::string error;
        auto s = ScriptRunner::Parse("expect A text " + re + "\n", error);
        ASSERT_TRUE(s) << depth << ": " << error;
        // Stops the test here, because the next lines dereference the compiled expression.
        ASSERT_TRUE(s->Commands()[0].regex);
        EXPECT_TRUE(RE2::PartialMatch("xay", *s->Commands()[0].regex)) << depth;
        EXPECT_FALSE(RE2::PartialMatch("xy", *s->Commands()[0].regex)) << depth;
    }
    // Patterns that make a backtracking matcher take exponential time are linear here.
    std::string error;
    // A run of n letters can be split among the repeated groups in 2^(n-1) ways, 8 for four
    // letters. The trailing b below makes the match fail, which would force a backtracking matcher
    // through all of them.
    auto s = ScriptRunner::Parse("expect A text ^(a+)+$\n", error);
    ASSERT_TRUE(s) << error;
    ASSERT_TRUE(s->Commands()[0].regex);
    EXPECT_FALSE(RE2::PartialMatch(std::string(100000, 'a') + "b", *s->Commands()[0].regex));
    EXPECT_TRUE(RE2::PartialMatch(std::string(100000, 'a'), *s->Commands()[0].regex));
}

// A script is read only from a regular file of sensible size: a folder used to run nothing and exit 0,
// a FIFO hung and /dev/zero grew without bound.
struct ScriptFile {
    const char* name;
    // Runs inside the test, not when the table is built, because the temporary folder does not
    // exist before then.
    std::function<std::string(const std::filesystem::path& dir)> make;  // returns the path to read
    const char* reason;
};
// Found by the test library through the type's namespace. Without it a failing case would be shown
// as raw bytes, as the struct has no printer of its own.
void PrintTo(const ScriptFile& c, std::ostream* os) {
    *os << c.name;
}
class ScriptFileTest : public ::testing::TestWithParam<ScriptFile> {};

TEST_P(ScriptFileTest, IsRefusedWithOneLine) {
    TempFolder dir;
    const std::string path = GetParam().make(dir.path);
    std::string error;
    EXPECT_FALSE(ScriptRunner::ReadScript(path, error));
    EXPECT_EQ(error, "can't read script " + path + ": " + GetParam().reason);
}

// The names become part of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileTest,
    ::testing::Values(ScriptFile{"missing", [](const auto& d) { return (d / "none.txt").string(); },
                                 "no such file"},
                      ScriptFile{"folder", [](const auto& d) { return d.string(); }, "a folder"},
                      ScriptFile{"fifo",
                                 [](const auto& d) {
                                     ::mkfifo((d / "pipe").c_str(), 0600);
                                     // Nothing opens the writing end, so a plain blocking open for
                                     // reading would never return; the type has to be found out
                                     // before the file is opened.
                                     return (d / "pipe").string();
                                 },
                                 "a FIFO"},
                      ScriptFile{"device", [](const auto&) { return std::string("/dev/zero"); }, "a device"},
                      ScriptFile{"link_to_zero",
                                 [](const auto& d) {
                                     // The expected reason is the link and not the device behind
                                     // it, so the check must look at the path without following
                                     // it.
                                     std::filesystem::create_symlink("/dev/zero", d / "zero.txt");
                                     return (d / "zero.txt").string();
                                 },
                                 "a symbolic link"},
                      ScriptFile{"too_large",
                                 [](const auto& d) {
                                     std::filesystem::path p = d / "big.txt";
                                     // The temporary stream is closed at the end of this
                                     // statement, so the text is on file before the size changes.
                                     std::ofstream(p) << "frames 1\n";
                                     // One byte over the limit, the smallest size to be refused.
                                     // The file is extended without writing its contents out.
                                     std::filesystem::resize_file(p, ScriptRunner::kMaxScriptBytes + 1);
                                     return p.string();
                                 },
                                 "larger than 16 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFileTest, ARegularFileIsReadWhole) {
    TempFolder dir;
    dir.Write("s.txt", "frames 2\nquit\n");
    std::string error;
    EXPECT_EQ(ScriptRunner::ReadScript((dir.path / "s.txt").string(), error), "frames 2\nquit\n");
}

TEST(ScriptParseTest, CommentsBlankLinesAndRegexesWithBlanks) {
    std::string error;
    // Six lines yield four commands: the comment and the blank line give none, and "# two" is cut
    // from the end of its line.
    auto s = ScriptRunner::Parse(
        "# setup\n  \nframes 2 # two\nexpect Title text ^Hello world$\npress Item[1]\n"
        "expect-file analytics.jsonl contains \"event\": \"new_user_step_0\"\n",
        error);
    ASSERT_TRUE(s) << error;
    // Must hold before the commands are indexed below.
    ASSERT_EQ(s->Commands().size(), 4u);
    // The last argument takes the rest of the line, blanks included, and is not split into words
    // like the ones before it.
    EXPECT_EQ(s->Commands()[1].args[2], "^Hello world$");
    EXPECT_EQ(s->Commands()[2].line, 5);
    EXPECT_EQ(s->Commands()[3].args[2], "\"event\": \"new_user_step_0\"");
}

class SelectorTest : public EngineFixture {};

TEST_F(SelectorTest, MatchesDescendantsAtAnyDepthAndPicksByIndex) {
    // Three nodes named OnOk at different depths, two of them below nodes that are both named Win,
    // so that depth and index can be told apart.
    Instantiate("Desk", R"({"children": [
        {"name": "Win", "children": [{"name": "Body", "children": [{"name": "OnOk"}]}]},
        {"name": "Win", "children": [{"name": "OnOk"}]},
        {"name": "OnOk"}]})");
    auto names = [&](const char* text) {
        std::vector<std::string> out;
        // The parse result is used unchecked, so this helper is for well-formed selectors;
        // malformed ones are tried separately at the end.
        for (auto* n : Selector::Parse(text)->Match(Root())) out.push_back(n->Path());
        return out;
    };
    EXPECT_EQ(names("Win/OnOk"), (std::vector<std::string>{"Desk/Win/Body/OnOk", "Desk/Win/OnOk"}));
    // Indexes count from 0 in tree order: 0 is under Body, 1 under the second Win and 2 directly
    // under Desk.
    EXPECT_EQ(names("OnOk[2]"), (std::vector<std::string>{"Desk/OnOk"}));
    // The index applies to its own step: the second Win is picked first, then searched for OnOk.
    EXPECT_EQ(names("Win[1]/OnOk"), (std::vector<std::string>{"Desk/Win/OnOk"}));
    // An index past the last match gives an empty result, as an unknown name does; neither is a
    // parse error.
    EXPECT_TRUE(names("OnOk[3]").empty());
    EXPECT_TRUE(names("Nope/OnOk").empty());
    for (const char* bad : {"", "/A", "A//B", "A[", "A[x]", "[1]"}) EXPECT_FALSE(Selector::Parse(bad)) << bad;
}

}  // namespace
