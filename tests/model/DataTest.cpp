/*
 * Starts the Data component on a temporary folder and checks what it loads, what it falls back to
 * and what it writes. Tests that need saved state plant files or preferences first and then call
 * StartData, because that is when they are read; a second StartData on the same folder plays a
 * later launch. Server and player are JSON files, while records, hardware and the set-up version
 * are preferences. Log lines gather in the fixture's errors list, which several tests compare as a
 * whole so that an extra line fails too.
 */
#include "model/Data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CoroutineManager.h"
#include "platform/core/Json.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr const char* kMoment = "2026-01-01T12:00:00Z";
// One node carries all three components; Data finds the other two through references that give the
// node's name.
constexpr const char* kDataScene = R"({"children": [{"name": "Data", "components": [
    {"type": "DataServerVersion"}, {"type": "DataRecord"},
    {"type": "Data", "serverVersion": "Data", "record": "Data"}]}]})";

// Data on an empty data folder, at the fixture's moment 2026-01-01T12:00:00Z.
class DataTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The preferences live in the data folder, so the root has to be set before they are
        // reloaded; otherwise they would come from the previous folder.
        platform::DataFolder::SetRoot(folder.path);
        platform::Prefs::Reload();
        // The start-up makes the routine host first; the milestone event waits there for analytics.
        CoroutineManager::Instance().Initialize();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Static state outlives the fixture: the instance, the folder root and the preferences in
        // memory are all put back, or the next test would see this one's.
        Data::Instance = nullptr;
        platform::DataFolder::SetRoot(".");
        platform::Prefs::Reload();
    }
    // A fresh Data component, initialized like the start-up does.
    Data& StartData() {
        // Each call builds a new node tree and runs Init on it, so saved state seen by a second
        // component has come from the files or the preferences, not from the first component.
        platform::Node* root = Instantiate("DataScene", kDataScene);
        Data* data = root->Find("Data")->GetComponent<Data>();
        data->Init();
        return *data;
    }
    // The preferences as another run would read them from disk.
    void ReloadPrefs() { platform::Prefs::Reload(); }

    TempFolder folder;
};

TEST_F(DataTest, FirstLaunchIsFreshAndWritesOnlyThePlayer) {
    Data& data = StartData();
    EXPECT_EQ(Data::Instance, &data);
    EXPECT_FALSE(data.server->hasRecord);
    EXPECT_FALSE(data.server->serverStarted);
    EXPECT_EQ(data.server->serverStartDate, kMoment);
    EXPECT_EQ(data.server->lastSolveDate, kMoment);
    EXPECT_TRUE(data.server->errors.empty());
    // Without a "Version" preference the set-up counts as not done, and the set-up version takes
    // the current one: 2 * 100 + 35 = 235.
    EXPECT_TRUE(data.serverVersion->needSetup);
    EXPECT_EQ(data.serverVersion->setupVersion, data.serverVersion->currentVersion);
    EXPECT_EQ(data.serverVersion->currentVersion, "2.35");
    // Above 234, so a new install gets the tutorial.
    EXPECT_EQ(data.serverVersion->setupVersionCode, 235);
    EXPECT_EQ(data.serverVersion->currentVersionCode, 235);
    EXPECT_EQ(data.record->bugRushTimeRecord, 0);
    EXPECT_EQ(data.record->serverRuntimeRecord, 0);
    EXPECT_EQ(data.hardware->cpu, 0);

    EXPECT_FALSE(folder.Exists("data_server.json"));
    EXPECT_EQ(folder.Read("player.json"),
              "{\n  \"joinVersion\": \"2.35\",\n  \"currentVersion\": \"2.35\"\n}\n");
    // Drops the values in memory, so the checks below tell what reached the disk.
    ReloadPrefs();
    for (const char* key : {"Version", "TimeRecord", "ServerRuntimeRecord", "HardwareData_cpu",
                            "HardwareData_mainboard", "HardwareData_memory"})
        EXPECT_FALSE(platform::Prefs::HasKey(key)) << key;
    // The first start's new-user milestone.
    EXPECT_EQ(platform::Prefs::GetInt("NewUserStep", -1), 0);
    EXPECT_TRUE(errors.empty());
}

// The stored version is the one the set-up was done with and stays at 2.30, code 230, while the
// running version has code 235.
TEST_F(DataTest, CompletedSetupIsReadFromVersion) {
    platform::Prefs::SetString("Version", "2.30");
    Data& data = StartData();
    EXPECT_FALSE(data.serverVersion->needSetup);
    EXPECT_EQ(data.serverVersion->setupVersion, "2.30");
    EXPECT_EQ(data.serverVersion->setupVersionCode, 230);
    EXPECT_EQ(data.serverVersion->currentVersionCode, 235);
}

TEST_F(DataTest, ServerStateIsWrittenInItsFixedFormAndReadBack) {
    Data& data = StartData();
    data.server->hasRecord = true;
    // The 7 has no place in the file: an entry is saved as id, x and y. 10.1f has to come out as
    // 10.1 and not as its longer double value 10.10000038..., and still read back to the same
    // float.
    data.server->errors.push_back(ErrorSaveData(RTErrorData{3, 7, 10.1f, -20.25f}));
    data.SaveDataServer();
    EXPECT_EQ(folder.Read("data_server.json"),
              "{\n"
              "  \"hasRecord\": true,\n"
              "  \"serverStarted\": false,\n"
              "  \"serverStartDate\": \"2026-01-01T12:00:00Z\",\n"
              "  \"lastSolveDate\": \"2026-01-01T12:00:00Z\",\n"
              "  \"isBlueScreen\": false,\n"
              "  \"blueScreenDate\": \"\",\n"
              "  \"errors\": [\n"
              "    {\n"
              "      \"id\": 3,\n"
              "      \"x\": 10.1,\n"
              "      \"y\": -20.25\n"
              "    }\n"
              "  ]\n"
              "}\n");

    // Moves the clock on, so that kMoment read back for lastSolveDate can't be the fresh default
    // of the second start.
    Frames(120);  // a later launch
    data.server->isBlueScreen = true;
    data.server->blueScreenDate = "2026-01-02T00:00:00Z";
    data.server->serverStartDate = "2025-12-31T23:59:59Z";
    data.SaveDataServer();
    Data& again = StartData();
    EXPECT_TRUE(again.server->hasRecord);
    EXPECT_TRUE(again.server->isBlueScreen);
    EXPECT_EQ(again.server->serverStartDate, "2025-12-31T23:59:59Z");
    EXPECT_EQ(again.server->lastSolveDate, kMoment);
    EXPECT_EQ(again.server->blueScreenDate, "2026-01-02T00:00:00Z");
    ASSERT_EQ(again.server->errors.size(), 1u);
    EXPECT_EQ(again.server->errors[0].id, 3);
    EXPECT_EQ(again.server->errors[0].x, 10.1f);
    EXPECT_EQ(again.server->errors[0].y, -20.25f);
    // The key isn't saved, so a loaded entry starts with 0, the value of one without a window.
    EXPECT_EQ(again.server->errors[0].key, 0u);
}

TEST_F(DataTest, SavedServerWithMissingKeysKeepsFreshValues) {
    // Three kinds of gap: absent keys keep the fresh values, a text where a bool belongs is
    // reported and skipped, and a list item that is no object is dropped. The entry with nothing
    // but an id survives, with x at 0.
    folder.Write("data_server.json",
                 R"({"hasRecord": true, "serverStarted": "yes", "errors": [{"id": 2}, 5]})");
    Data& data = StartData();
    EXPECT_TRUE(data.server->hasRecord);
    EXPECT_FALSE(data.server->serverStarted);
    EXPECT_EQ(data.server->serverStartDate, kMoment);
    EXPECT_EQ(data.server->lastSolveDate, kMoment);
    ASSERT_EQ(data.server->errors.size(), 1u);
    EXPECT_EQ(data.server->errors[0].id, 2);
    EXPECT_EQ(data.server->errors[0].x, 0.0f);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "data_server.json: \"serverStarted\" is not true or false; it is ignored",
                          "data_server.json: an entry of \"errors\" is not an object; it is dropped"}));
}

TEST_F(DataTest, SavedPositionsBeyondTheFloatRangeReadAsZero) {
    // The largest float is about 3.4028e38, so 1e39 and -1e300 don't fit and become 0 instead of
    // infinity, while 3.4e38 just fits.
    folder.Write("data_server.json",
                 R"({"errors": [{"id": 1, "x": 1e39, "y": -1e300}, {"id": 2, "x": 3.4e38, "y": -7.5}]})");
    Data& data = StartData();
    ASSERT_EQ(data.server->errors.size(), 2u);
    EXPECT_EQ(data.server->errors[0].x, 0.0f);
    EXPECT_EQ(data.server->errors[0].y, 0.0f);
    EXPECT_EQ(data.server->errors[1].x, 3.4e38f);
    EXPECT_EQ(data.server->errors[1].y, -7.5f);
}

// A value of the wrong kind is one error line (one per key, however many entries hold it) and keeps its
// default; a whole number written as text and a version written as a number read as what they mean.
TEST_F(DataTest, WrongKindsAreLoggedOnceAndPlainMeaningsAreRead) {
    std::string errorsList = R"({"id": "3", "x": 10, "y": 20})";
    // Adds a thousand pairs of an entry with a wrong x and a bare 7. The entries are kept with x
    // at 0 and the 7s are dropped, which leaves 1 + 1000 = 1001.
    for (int i = 0; i < 1000; ++i) errorsList += R"(, {"id": 2, "x": "left", "y": 5}, 7)";
    folder.Write("data_server.json", R"({"hasRecord": "yes", "serverStarted": true, "lastSolveDate": [],
        "errors": [)" + errorsList + "]}");
    folder.Write("player.json", R"({"joinVersion": 5, "currentVersion": 2.35})");
    Data& data = StartData();
    EXPECT_FALSE(data.server->hasRecord);
    EXPECT_TRUE(data.server->serverStarted);
    EXPECT_EQ(data.server->lastSolveDate, kMoment);
    ASSERT_EQ(data.server->errors.size(), 1001u);
    EXPECT_EQ(data.server->errors[0].id, 3);
    EXPECT_EQ(data.server->errors[1].x, 0.0f);
    EXPECT_EQ(data.player->joinVersion, "5");
    EXPECT_EQ(data.player->currentVersion, "2.35");
    // The count in brackets appears when a complaint is repeated; a single one has no suffix. A
    // long damaged list therefore doesn't flood the log.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "data_server.json: \"hasRecord\" is not true or false; it is ignored",
                  "data_server.json: \"lastSolveDate\" is not a text; it is ignored",
                  "data_server.json: an error's \"x\" is not a usable number; it is ignored (1000 times)",
                  "data_server.json: an entry of \"errors\" is not an object; it is dropped (1000 times)",
              }));
}

// The saved server read straight from its text gives what reading its whole tree gives: the same state,
// the same lines in the same order, the same reason when the file is unreadable (and then no line about
// entries read before the text broke off).
TEST_F(DataTest, ReadingTheTextGivesWhatReadingTheTreeGives) {
    const std::string entries = R"([{"id": "3", "x": 10, "y": [1]}, 7, {"y": 2, "x": "left", "id": 2.5}])";
    // In the two bracket cases the object, the list and the entry around them count as well: 3 +
    // 62 = 65 levels and 3 + 61 = 64. The two readers thus have to agree on the depth limit to the
    // level.
    const std::string cases[] = {
        // keys in another order, some twice (the last counts), an entry or a list in an odd place
        R"({"errors": [{"y": 4, "id": 2, "x": 3}], "lastSolveDate": "2026-01-02T00:00:00Z", "hasRecord": true})",
        R"({"hasRecord": true, "hasRecord": "yes", "errors": [{"id": 1, "id": 2, "x": 1, "x": {}}]})",
        R"({"errors": )" + entries + R"(, "errors": 5})",
        R"({"errors": 5, "errors": )" + entries + "}",
        R"({"errors": )" + entries + R"(, "errors": [{"id": 9}, [], "x"]})",
        R"({"errors": {"id": 3}, "serverStarted": 1, "isBlueScreen": null})",
        R"({"errors": [[{"id": 1}], {"errors": [{"id": 2}]}, {"id": {"id": 3}}], "a": {"errors": [1]}})",
        R"({"lastSolveDate": 20260101, "serverStartDate": 2.35, "blueScreenDate": ["x"], "errors": []})",
        // huge numbers
        R"({"errors": [{"id": 18446744073709551616, "x": 1e400, "y": -3.4e38}, {"id": -2147483649, "x": 1e39}]})",
        R"({"errors": [{"id": 2147483647, "x": 3.4028234e38, "y": -0.0}, {"id": "99999999999999999999"}]})",
        // unreadable: cut off after faulty entries, nested 65 levels, not an object, trailing text
        R"({"hasRecord": "yes", "errors": [{"id": "x"}, 7, {"id": 1)",
        R"({"errors": [{"id": 1}, {"x": )" + std::string(62, '[') + std::string(62, ']') + "}]}",
        R"({"errors": [{"id": 1}, {"x": )" + std::string(61, '[') + std::string(61, ']') + "}]}",
        R"([{"errors": [{"id": "x"}]}])",
        "",
        "{} {}",
        R"({"errors": [7]} x)",
    };
    for (const std::string& text : cases) {
        // Both reasons start as "(none)", so a FromText that fails without giving one is noticed.
        std::string whyTree = "(none)", whyText = "(none)";
        errors.clear();
        std::optional<DataServer> tree;
        if (std::optional<nlohmann::json> j = platform::Json::Parse(text, &whyTree)) {
            // FromJson is given objects only; for another root the test supplies the reason that
            // FromText has to report itself.
            if (j->is_object())
                tree = DataServer::FromJson(*j, engine->GetClock().UtcNow());
            else
                whyTree = "not a JSON object";
        }
        // Takes the tree reader's lines and empties the list, so the next call's lines stand
        // alone. For unreadable text FromJson never ran and these lines are empty, so FromText has
        // to hold back what it noticed about entries before the text broke off.
        const std::vector<std::string> treeLines = std::exchange(errors, {});
        std::optional<DataServer> read = DataServer::FromText(text, engine->GetClock().UtcNow(), &whyText);
        ASSERT_EQ(read.has_value(), tree.has_value()) << text;
        EXPECT_EQ(errors, treeLines) << text;
        if (tree)
            EXPECT_EQ(read->ToJson(), tree->ToJson()) << text;
        else
            EXPECT_EQ(whyText, whyTree) << text;
    }
}

TEST_F(DataTest, PlayerIsRewrittenOnlyWhenAVersionChanges) {
    // This text has no spaces or line breaks, while a save is indented, so equal bytes prove that
    // no save took place.
    const std::string same = R"({"joinVersion":"2.30","currentVersion":"2.35"})";
    folder.Write("player.json", same);
    Data& data = StartData();
    EXPECT_EQ(data.player->joinVersion, "2.30");
    EXPECT_EQ(folder.Read("player.json"), same);

    // Here only currentVersion is behind. It is raised to 2.35 and the file is saved, while
    // joinVersion keeps its older value.
    folder.Write("player.json", R"({"joinVersion":"2.30","currentVersion":"2.31"})");
    Data& updated = StartData();
    EXPECT_EQ(updated.player->joinVersion, "2.30");
    EXPECT_EQ(updated.player->currentVersion, "2.35");
    EXPECT_EQ(folder.Read("player.json"),
              "{\n  \"joinVersion\": \"2.30\",\n  \"currentVersion\": \"2.35\"\n}\n");
}

struct BadFileCase {
    const char* file;
    std::string contents;
};
// GoogleTest finds PrintTo by the argument's type and uses it in failure messages; the quoted form
// makes an empty or broken text visible.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.file << " " << ::testing::PrintToString(c.contents);
}

class DataBadFileTest : public DataTest, public ::testing::WithParamInterface<BadFileCase> {};

// The unreadable text isn't lost: it is kept byte for byte under the name with .bad.1, and one
// error line names the file. The other file is absent, so its part is fresh as well, and the same
// checks fit both files.
TEST_P(DataBadFileTest, UnreadableFileGivesFreshStateAndIsMovedAside) {
    const std::string file = GetParam().file;
    folder.Write(file, GetParam().contents);
    Data& data = StartData();
    EXPECT_FALSE(data.server->hasRecord);
    EXPECT_EQ(data.server->serverStartDate, kMoment);
    EXPECT_EQ(data.player->joinVersion, "2.35");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_EQ(folder.Read(file + ".bad.1"), GetParam().contents);
    // A fresh player is saved at once; a fresh server is not written until it changes.
    EXPECT_EQ(folder.Exists(file), file == "player.json");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataBadFileTest,
    ::testing::Values(
        BadFileCase{"data_server.json", ""}, BadFileCase{"data_server.json", "{\"hasRecord\": tr"},
        BadFileCase{"data_server.json", "not json at all"}, BadFileCase{"data_server.json", "null"},
        BadFileCase{"data_server.json", "[true]"}, BadFileCase{"player.json", ""},
        BadFileCase{"player.json", "{\"joinVersion\": \"2."}, BadFileCase{"player.json", "\"2.35\""},
        // nested deeper than any save: refused before it costs memory
        BadFileCase{"data_server.json",
                    "{\"errors\": " + std::string(100, '[') + std::string(100, ']') + "}"},
        BadFileCase{"player.json", "{\"a\": " + std::string(65, '[') + std::string(65, ']') + "}"}),
    [](const auto& info) {
        // A test name may hold letters, digits and underscores, so the part from the dot on is cut
        // off; the index keeps the names apart: data_server_0, data_server_1.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name + "_" + std::to_string(info.index);
    });

// A save that is there but is not a file the game can read (a folder, a FIFO that used to hang the
// start-up, a link that could lead to /dev/zero, a file over the size cap) is unreadable, not missing:
// one error line, moved aside whole (a link is moved, not followed), and a fresh state.
struct OddSave {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
};
void PrintTo(const OddSave& c, std::ostream* os) {
    *os << c.name;
}
class DataOddSaveTest : public DataTest, public ::testing::WithParamInterface<OddSave> {};

TEST_P(DataOddSaveTest, IsUnreadableAndMovedAside) {
    const std::filesystem::path save = folder.path / "data_server.json";
    GetParam().plant(save);
    Data& data = StartData();
    EXPECT_FALSE(data.server->hasRecord);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("data_server.json is unreadable (") + GetParam().reason +
                             "); starting fresh, the file was moved to data_server.json.bad.1");
    // symlink_status looks at the link itself. A plain exists would follow it to /dev/zero and say
    // nothing about whether the link was moved.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(save)));
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::symlink_status(folder.path / "data_server.json.bad.1")));
    // With the odd thing out of the way its name is free, and the next save makes a regular file
    // there.
    data.server->hasRecord = true;
    data.SaveDataServer();
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataOddSaveTest,
    ::testing::Values(
        OddSave{"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "a folder"},
        OddSave{"fifo", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, "a FIFO"},
        OddSave{"link_to_zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
                "a symbolic link"},
        OddSave{"too_large",
                [](const auto& p) {
                    std::ofstream(p) << "{}";
                    // One byte over the cap, reached by setting the length, so the test doesn't
                    // write 64 MB itself.
                    std::filesystem::resize_file(p, platform::DataFolder::kMaxFileBytes + 1);
                },
                "larger than 64 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A corrupt save that can't be moved aside is never overwritten or deleted: the game runs on a fresh
// state and says it won't save that file this run.
TEST_F(DataTest, ACorruptSaveThatCantBeMovedAsideIsNeverOverwritten) {
    folder.Write("data_server.json", "{\"hasRecord\": tr");
    // A folder that isn't empty holds one of the .bad names, and with it there the move fails.
    std::filesystem::create_directories(folder.path / "data_server.json.bad.5" / "x");
    Data& data = StartData();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("will not be saved this run"), std::string::npos) << errors[0];
    data.server->hasRecord = true;
    data.SaveDataServer();
    // Clearing would normally delete the file. Here it must not, nor may it lift the ban on
    // saving, which the second save tries.
    Data::ClearDataServerSave();
    data.SaveDataServer();
    EXPECT_EQ(folder.Read("data_server.json"), "{\"hasRecord\": tr");
}

TEST_F(DataTest, ClearDataServerSaveDeletesTheFileAndStartsFreshNow) {
    Data& data = StartData();
    data.server->hasRecord = true;
    data.server->errors.push_back(ErrorSaveData(RTErrorData{1, 2, 0, 0}));
    data.SaveDataServer();
    ASSERT_TRUE(folder.Exists("data_server.json"));
    // The 90 seconds separate the moment of clearing from the start, so the fresh dates must read
    // 12:01:30 and not 12:00:00.
    engine->GetClock().Advance(std::chrono::seconds(90));

    // The call is static, yet it resets the state of the running component: data shows it without
    // a new start. The fresh state isn't saved, so the file stays absent until something saves.
    Data::ClearDataServerSave();
    EXPECT_FALSE(folder.Exists("data_server.json"));
    EXPECT_FALSE(data.server->hasRecord);
    EXPECT_TRUE(data.server->errors.empty());
    EXPECT_EQ(data.server->serverStartDate, "2026-01-01T12:01:30Z");
    EXPECT_EQ(data.server->lastSolveDate, "2026-01-01T12:01:30Z");
    EXPECT_FALSE(folder.Exists("data_server.json"));
}

TEST_F(DataTest, RemovingAnEntryOfAWindowWithoutOneChangesNothing) {
    Data& data = StartData();
    // The first entry keeps key 0 and the second gets 7, so a removal that simply matched key 0
    // would take the first one.
    data.server->errors = {ErrorSaveData(RTErrorData{1, 0, 1, 2}), ErrorSaveData(RTErrorData{2, 0, 3, 4})};
    data.server->errors[1].key = 7;
    // Key 0 is every entry that has no window yet; 8 is no entry's.
    data.server->RemoveErrorSaveData(0);
    data.server->RemoveErrorSaveData(8);
    ASSERT_EQ(data.server->errors.size(), 2u);
    EXPECT_EQ(data.server->errors[0].id, 1);
    EXPECT_EQ(data.server->errors[1].id, 2);
    data.server->RemoveErrorSaveData(7);
    ASSERT_EQ(data.server->errors.size(), 1u);
    EXPECT_EQ(data.server->errors[0].id, 1);
}

// A run offered against a stored record; bugRush picks which of the two records is meant, and kept
// is what must remain in memory and on disk.
struct RecordCase {
    bool bugRush;
    int stored;
    int offered;
    int kept;
};
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << (c.bugRush ? "bugRush " : "server ") << c.stored << " offered " << c.offered;
}

class DataRecordTest : public DataTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(DataRecordTest, KeepsOnlyABetterRun) {
    const char* key = GetParam().bugRush ? "TimeRecord" : "ServerRuntimeRecord";
    const char* other = GetParam().bugRush ? "ServerRuntimeRecord" : "TimeRecord";
    platform::Prefs::SetInt(key, GetParam().stored);
    Data& data = StartData();
    data.record->UpdateTimeRecord(GetParam().offered, GetParam().bugRush);
    EXPECT_EQ(GetParam().bugRush ? data.record->bugRushTimeRecord : data.record->serverRuntimeRecord,
              GetParam().kept);
    ReloadPrefs();
    EXPECT_EQ(platform::Prefs::GetInt(key), GetParam().kept);
    // The other record isn't just unchanged: its key must not come into being.
    EXPECT_FALSE(platform::Prefs::HasKey(other));
}

INSTANTIATE_TEST_SUITE_P(Runs, DataRecordTest,
                         ::testing::Values(RecordCase{false, 120, 120, 120}, RecordCase{false, 120, 121, 121},
                                           RecordCase{false, 120, 60, 120}, RecordCase{true, 45, 44, 45},
                                           RecordCase{true, 45, 46, 46}, RecordCase{true, 0, 1, 1}),
                         [](const auto& info) {
                             const RecordCase& c = info.param;
                             return std::string(c.bugRush ? "BugRush" : "Server") + "_" +
                                    std::to_string(c.stored) + "_offered_" + std::to_string(c.offered);
                         });

TEST_F(DataTest, EqualRecordWritesNothing) {
    Data& data = StartData();
    const auto before = folder.Read("prefs.json");  // holds the first start's milestone only
    data.record->UpdateTimeRecord(0, false);
    // With no record stored both stand at 0, so 0 is equal and -5 is lower; neither may touch the
    // file.
    data.record->UpdateTimeRecord(-5, true);
    EXPECT_EQ(folder.Read("prefs.json"), before);
}

TEST_F(DataTest, HardwareReadsAndSavesItsThreeKeys) {
    platform::Prefs::SetInt("HardwareData_cpu", 2);
    platform::Prefs::SetInt("HardwareData_memory", 16);
    Data& data = StartData();
    EXPECT_EQ(data.hardware->cpu, 2);
    EXPECT_EQ(data.hardware->mainboard, 0);
    EXPECT_EQ(data.hardware->memory, 16);
    data.hardware->cpu = 1;
    data.hardware->mainboard = 7;
    // After the save the two changed values must be on disk and the 16 still there; mainboard had
    // no key before and was read as 0.
    data.hardware->Save();
    ReloadPrefs();
    EXPECT_EQ(platform::Prefs::GetInt("HardwareData_cpu"), 1);
    EXPECT_EQ(platform::Prefs::GetInt("HardwareData_mainboard"), 7);
    EXPECT_EQ(platform::Prefs::GetInt("HardwareData_memory"), 16);
}

}  // namespace
