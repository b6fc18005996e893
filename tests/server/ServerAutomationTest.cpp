/*
 * Runs the saved-server check against files that are missing, malformed or out of step with the
 * running server. Each case launches a good save, swaps the file on disk behind the server's back,
 * and compares the one line of failure text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/headless/AutomationActions.h"
#include "support/ServerFixture.h"

namespace {

// `call server-check-saved` on a server with no error open, whatever the file on disk holds.
struct CheckCase {
    const char* name;
    std::optional<const char*> file;  // data_server.json as left on disk; nullopt: no file
    std::vector<std::string> args;
    const char* failure;  // what the check reports; "" when it passes
};

class ServerCheckSavedTest : public ServerFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ServerCheckSavedTest, FailsInOneLineAndNeverThrows) {
    const CheckCase& c = GetParam();
    // The launch needs a readable save, so the case's file goes in afterwards; the running server
    // has no errors in memory.
    Start(kFinishedTutorial, SavedServer(600, 10));
    std::filesystem::remove(folder.path / "data_server.json");
    if (c.file) folder.Write("data_server.json", *c.file);
    std::string failure;
    // Run returns true even when the check fails. The verdict comes back in the failure text,
    // which stays empty on a pass.
    ASSERT_TRUE(platform::AutomationActions::Run("server-check-saved", c.args, failure));
    EXPECT_EQ(failure, c.failure);
}

// The last case's entry has a text id, yet it still counts as one in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCheckSavedTest,
    ::testing::Values(
        CheckCase{"NoErrorsSaved", R"({"errors": []})", {"0"}, ""},
        CheckCase{"NoFile", std::nullopt, {"0"}, "there is no data_server.json"},
        CheckCase{"MoreListedThanSaved", R"({"errors": []})", {"0", "1@0,0"}, "1 errors listed, 0 saved"},
        CheckCase{"AList", "[]", {}, "data_server.json is not a JSON object"},
        CheckCase{"NotJson", "{", {}, "data_server.json is not a JSON object"},
        CheckCase{"ErrorsNotAList", R"({"errors": 5})", {}, "the file's errors are 5, not a list"},
        CheckCase{"OneMoreInTheFile",
                  R"({"errors": [{"id": "x"}]})",
                  {},
                  "0 open error windows, 0 saved errors, 1 in the file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
