/*
 * These tests follow an event from the Analytics functions, through the wait for the service to
 * become ready, to the service's handle or the log file analytics.jsonl. An event logged too early
 * is held and looked at again every two seconds of game time, and it leaves at the first look
 * after readiness. The tests swap in a service that answers on demand, one that only records
 * names, or the local one with a chosen delay. A service has to be set before Init, which starts
 * its dependency check. The milestone tests also rely on the stored preferences, which live in a
 * folder of their own for each test.
 */
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "foundation/CoroutineManager.h"
#include "model/DataServerVersion.h"
#include "desk/FTUEManager.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/Prefs.h"
#include "services/Analytics.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsServiceInit.h"
#include "services/NewUserStep.h"
#include "tests/services/RecordingAnalytics.h"
#include "tests/support/EngineFixture.h"

namespace {

// A service whose dependency check the test answers, from a thread of its own; events go to the real
// local event log.
class GatedService final : public platform::AnalyticsService {
public:
    // Keeps the callback instead of calling it, so the service stays unready for as long as the
    // test wants. Init must have run before an answer is given, because it is what fills this
    // field.
    void CheckAndFixDependencies(CheckDone done) override { pending = std::move(done); }
    platform::AnalyticsHandle* DefaultHandle() override { return local.DefaultHandle(); }
    void SetReportUncaughtErrorsAsFatal(bool fatal) override { reportedFatal = fatal; }
    // The join means the callback has finished on the other thread when this returns, so a test
    // may check its effects on the next line without a race.
    void AnswerFromAnotherThread(platform::DependencyStatus status) {
        std::thread([this, status] { pending(status); }).join();
    }
    CheckDone pending;
    bool reportedFatal = false;
    // Only its handle is used, to write real log lines; its own dependency check is never started.
    platform::LocalAnalyticsService local{std::chrono::milliseconds(0)};
};

// Gives each test an empty data folder and fresh analytics state. Both steps matter because the
// waiting events, the tutorial hook and the preferences are static and would otherwise carry over
// from test to test.
class AnalyticsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The test name and process id keep test processes that run side by side apart. The name
        // of a parameterised test contains a slash, which makes a nested path, so the folder is
        // made with create_directories.
        folder = std::filesystem::temp_directory_path() /
                 ("sitter-analytics-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::DataFolder::SetRoot(folder);
        // Reload has to come after SetRoot, so that the preferences are those of the new, empty
        // folder and not values kept from the previous one.
        platform::Prefs::Reload();
        CoroutineManager::Instance().Initialize();
        AnalyticsBase::ResetForTests();
        Analytics::tutorialOver = nullptr;
    }
    void TearDown() override {
        AnalyticsBase::ResetForTests();
        // A test may have set a lambda that refers to its own local variables, which are gone by
        // now, so the hook must not outlive the test.
        Analytics::tutorialOver = nullptr;
        platform::Prefs::Reload();
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    // The reference is taken before ownership moves to AnalyticsServiceInit and stays good while
    // that holds the service. The recording service answers inside Init, so analytics is ready on
    // return and events arrive without any frames being run.
    RecordingAnalytics& UseRecording() {
        auto rec = std::make_unique<RecordingAnalytics>();
        RecordingAnalytics& r = *rec;
        AnalyticsServiceInit::SetService(std::move(rec));
        AnalyticsServiceInit::Init();
        return r;
    }
    // A log that doesn't exist yet reads as no lines, so tests can use an empty result for
    // "nothing was written".
    std::vector<std::string> EventLogLines() {
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::filesystem::path folder;
};

TEST_F(AnalyticsTest, EventsLoggedBeforeReadyAllLeaveWithinTwoSecondsOfReadiness) {
    auto gated = std::make_unique<GatedService>();
    GatedService* service = gated.get();
    AnalyticsServiceInit::SetService(std::move(gated));
    AnalyticsServiceInit::Init();
    // The three events are logged at 0, 0.5 and about 2.17 s, and each is looked at every two
    // seconds from its own start. With readiness at 5.5 s they leave at about 6, 6.5 and 6.17 s,
    // which is not the order in which they were logged.
    Analytics::EventServerErrorsClear();
    Frames(30);
    Analytics::EventUserIssue("rand");
    Frames(100);
    Analytics::EventOutLink("block");
    Frames(200);
    EXPECT_FALSE(AnalyticsServiceInit::IsReady());
    EXPECT_TRUE(EventLogLines().empty());

    service->AnswerFromAnotherThread(platform::DependencyStatus::Available);
    EXPECT_TRUE(AnalyticsServiceInit::IsReady());
    EXPECT_TRUE(service->reportedFatal);
    // Two seconds at 60 frames each, plus two spare frames for rounding.
    Frames(2 * 60 + 2);
    auto lines = EventLogLines();
    ASSERT_EQ(lines.size(), 3u);
    // Ready at 12:00:05.5 on the engine's clock (330 frames after 12:00:00); each event leaves at its next
    // check.
    std::vector<std::string> names;
    for (auto& line : lines) {
        auto j = nlohmann::json::parse(line);
        names.push_back(j["event"]);
        auto t = platform::Clock::ParseUtc(j["time"].get<std::string>());
        ASSERT_TRUE(t) << line;
        EXPECT_GE(*t, *platform::Clock::ParseUtc("2026-01-01T12:00:05Z")) << line;
        EXPECT_LE(*t, *platform::Clock::ParseUtc("2026-01-01T12:00:07Z")) << line;
    }
    // Sorted because the order of leaving depends on when each event's check falls due.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out_link_block", "server_errors_clear", "user_issue_rand"}));

    Analytics::EventMirrapix("show_all_pass");  // ready now: written at once
    EXPECT_EQ(EventLogLines().size(), 4u);
}

TEST_F(AnalyticsTest, AFailedCheckIsLoggedAndEventsNeverLeave) {
    auto gated = std::make_unique<GatedService>();
    GatedService* service = gated.get();
    AnalyticsServiceInit::SetService(std::move(gated));
    AnalyticsServiceInit::Init();
    Analytics::EventServerErrorsClear();
    service->AnswerFromAnotherThread(platform::DependencyStatus::UnavailableMissing);
    // Ten seconds cover several checks of the waiting event, so an event that would still slip out
    // after a failure has had its chance.
    Frames(600);
    EXPECT_FALSE(AnalyticsServiceInit::IsReady());
    EXPECT_FALSE(service->reportedFatal);
    EXPECT_TRUE(EventLogLines().empty());
    EXPECT_EQ(errors,
              std::vector<std::string>{"Could not resolve all analytics dependencies: UnavailableMissing"});
}

// The check runs on a worker thread, but its answer comes on the main thread once the delay has passed on
// game time, whatever the wall clock did meanwhile.
TEST_F(AnalyticsTest, LocalServiceAnswersAfterItsDelayOnGameTime) {
    platform::LocalAnalyticsService local(std::chrono::milliseconds(400));
    std::optional<std::thread::id> answeredOn;
    platform::DependencyStatus status = platform::DependencyStatus::UnavailableOther;
    local.CheckAndFixDependencies([&](platform::DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        status = s;
    });
    // Real time for the worker thread to finish. What holds the answer back in the next frames is
    // then the delay on game time, not a slow worker.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(21);  // 0.35 s
    EXPECT_FALSE(answeredOn) << "answered before its delay on game time";
    Frames(6);  // 0.45 s
    ASSERT_TRUE(answeredOn);
    EXPECT_EQ(*answeredOn, std::this_thread::get_id());
    EXPECT_EQ(status, platform::DependencyStatus::Available);
    local.DefaultHandle()->LogEvent("ads_load_rewarded");
    // The log keeps whole seconds, so 0.45 s after the start still reads 12:00:00.
    EXPECT_EQ(EventLogLines(),
              std::vector<std::string>{R"({"time": "2026-01-01T12:00:00Z", "event": "ads_load_rewarded"})"});
}

// With the shipped service, an event of the first frame reaches the log at its first check, 2 s in.
TEST_F(AnalyticsTest, AnEventOfTheFirstFrameIsWrittenAtItsFirstCheck) {
    AnalyticsServiceInit::SetService(std::make_unique<platform::LocalAnalyticsService>());
    AnalyticsServiceInit::Init();
    NewUserStep::Step(0);
    // After 110 frames, about 1.83 s, the service is ready but the event still waits: readiness
    // alone doesn't send it, its own check does. The 12 frames that follow bring the total to 122,
    // just past two seconds.
    Frames(110);
    EXPECT_TRUE(AnalyticsServiceInit::IsReady());
    EXPECT_TRUE(EventLogLines().empty());
    Frames(12);
    auto lines = EventLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // Written at the check 2 s in; the clock then reads 12:00:01.999... or 12:00:02.
    EXPECT_TRUE(lines[0] == R"({"time": "2026-01-01T12:00:02Z", "event": "new_user_step_0"})" ||
                lines[0] == R"({"time": "2026-01-01T12:00:01Z", "event": "new_user_step_0"})")
        << lines[0];
}

// Closing the app before an event's check: the check finishes at once and the event is written, once.
TEST_F(AnalyticsTest, EventsStillWaitingWhenTheAppClosesAreWritten) {
    struct Case {
        const char* name;
        int frames;  // before the app closes
        platform::DependencyStatus status;
        size_t written;
    };
    // Six frames are 0.1 s, before the 0.4 s answer. Sixty frames are 1 s, after the answer but
    // before the first check at 2 s. Both events are therefore still waiting in all three cases
    // when the app closes, and only the status decides whether they are written.
    for (Case c : {Case{"during the check", 6, platform::DependencyStatus::Available, 2},
                   Case{"after readiness", 60, platform::DependencyStatus::Available, 2},
                   Case{"after a failed check", 60, platform::DependencyStatus::UnavailableMissing, 0}}) {
        AnalyticsServiceInit::SetService(
            std::make_unique<platform::LocalAnalyticsService>(std::chrono::milliseconds(400), c.status));
        AnalyticsServiceInit::Init();
        Analytics::EventServerErrorsClear();
        Analytics::EventUserIssue("rand");
        Frames(c.frames);
        EXPECT_EQ(AnalyticsBase::WaitingCount(), 2u) << c.name;
        // Destroying the engine stands for closing the app. It has to flush or drop the waiting
        // events by itself, since no further frame runs.
        engine.reset();
        EXPECT_EQ(EventLogLines().size(), c.written) << c.name;
        EXPECT_EQ(AnalyticsBase::WaitingCount(), 0u) << c.name;
        // Each case needs a new engine and an empty log, so the fixture is taken down and set up
        // by hand. The last SetUp is paired with the TearDown that the test framework calls.
        TearDown();
        SetUp();
    }
}

// Closing the app during the check neither waits for its delay nor answers afterwards.
TEST_F(AnalyticsTest, LocalServiceClosedDuringItsCheckGivesNoAnswer) {
    // Atomic because an unwanted answer could come from the worker thread, and declared outside
    // the block so that it outlives the service.
    std::atomic<bool> answered = false;
    {
        platform::LocalAnalyticsService local(std::chrono::milliseconds(3000));
        local.CheckAndFixDependencies([&](platform::DependencyStatus) { answered = true; });
    }
    EXPECT_FALSE(answered);
}

TEST_F(AnalyticsTest, EveryFunctionComposesItsEventName) {
    RecordingAnalytics& rec = UseRecording();
    // Without this the two mini game events would be dropped.
    Analytics::tutorialOver = [] { return true; };
    Analytics::NewUserStep(3);
    Analytics::EventAdsLoadInterstitial();
    Analytics::EventAdsInterstitial("minigame_mine");
    Analytics::EventAdsLoadRewarded();
    Analytics::EventOutLink("velaro_level");
    Analytics::EventMiniGameStartNew("freecell");
    Analytics::EventMiniGameExit("bugrush");
    Analytics::EventMirrapix("show_all_pass");
    Analytics::EventMirrapixLevel(4);
    Analytics::EventServerErrorsClear();
    Analytics::EventUserIssue("all_clear");
    EXPECT_EQ(rec.events, (std::vector<std::string>{
                              "new_user_step_3", "ads_load_interstitial", "ads_interstitial_minigame_mine",
                              "ads_load_rewarded", "out_link_velaro_level", "minigame_startnew_freecell",
                              "minigame_exit_bugrush", "mirrapix_show_all_pass", "mirrapix_level_4",
                              "server_errors_clear", "user_issue_all_clear"}));
}

// Events from before the end of the tutorial are dropped, not kept for later. After the hook turns
// true, only the last call shows up in the record. An unset hook counts as a tutorial that isn't
// over.
TEST_F(AnalyticsTest, MiniGameEventsWaitForTheEndOfTheTutorial) {
    RecordingAnalytics& rec = UseRecording();
    Analytics::EventMiniGameExit("mine");  // nobody has said the tutorial is over
    bool over = false;
    Analytics::tutorialOver = [&over] { return over; };
    Analytics::EventMiniGameExit("mine");
    Analytics::EventMiniGameStartNew("mine");
    EXPECT_TRUE(rec.events.empty());
    over = true;
    Analytics::EventMiniGameExit("mine");
    EXPECT_EQ(rec.events, std::vector<std::string>{"minigame_exit_mine"});
}

TEST_F(AnalyticsTest, MiniGameEventsFollowTheTutorialManagersStep) {
    RecordingAnalytics& rec = UseRecording();
    // The step is stored before the manager is created anew, so that the new instance starts in
    // the middle of the tutorial. The test sets no hook itself: it is the manager's step that
    // holds the first event back and lets the later two through.
    platform::Prefs::SetInt(FTUEManager::PrefKey, int(FTUEManager::Step::MiniGame));
    FTUEManager::ResetInstanceForTests();
    FTUEManager::CheckInstance();
    Analytics::EventMiniGameStartNew("block");
    EXPECT_TRUE(rec.events.empty());
    FTUEManager::Instance().SetCurStep(FTUEManager::Step::AllFinish);
    Analytics::EventMiniGameStartNew("block");
    Analytics::EventMiniGameExit("block");
    EXPECT_EQ(rec.events, (std::vector<std::string>{"minigame_startnew_block", "minigame_exit_block"}));
    FTUEManager::ResetInstanceForTests();
}

// One call of NewUserStep::Step with the stored milestone before and after it. The name becomes
// part of the test's name, so it may hold only letters and digits.
struct StepCase {
    const char* name;
    std::optional<int> recorded;  // the stored milestone before the call; nullopt: no key
    int step;
    std::optional<int> after;  // the stored milestone after
    bool sent;
};

class NewUserStepTest : public AnalyticsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NewUserStepTest, RecordsEachMilestoneOnceAndInOrder) {
    const StepCase& c = GetParam();
    if (c.recorded) platform::Prefs::SetInt(NewUserStep::Key, *c.recorded);
    RecordingAnalytics& rec = UseRecording();
    NewUserStep::Step(c.step);
    // The key is checked apart from its value, because reading a missing key with the default -1
    // can't show whether something was stored.
    EXPECT_EQ(platform::Prefs::HasKey(NewUserStep::Key), c.after.has_value());
    EXPECT_EQ(platform::Prefs::GetInt(NewUserStep::Key, -1), c.after.value_or(-1));
    std::string event = "new_user_step_" + std::to_string(c.step);
    std::string line = "NewUserStep " + std::to_string(c.step);
    EXPECT_EQ(rec.Count(event), c.sent ? 1 : 0);
    // The log line must agree with the event: an ignored step leaves neither.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), line), c.sent ? 1 : 0);
}

// With a stored milestone, only a higher step counts: 1 then 3 is sent and stored, while 3 then 2
// changes nothing. With no key, only step 0 is taken, so step 5 is neither sent nor stored.
INSTANTIATE_TEST_SUITE_P(Milestones, NewUserStepTest,
                         ::testing::Values(StepCase{"FirstStartRecordsZero", std::nullopt, 0, 0, true},
                                           StepCase{"ZeroAgainIsIgnored", 0, 0, 0, false},
                                           StepCase{"ZeroAfterLaterStepIsIgnored", 4, 0, 4, false},
                                           StepCase{"StepsMayBeSkipped", 1, 3, 3, true},
                                           StepCase{"EarlierStepAfterLaterIsIgnored", 3, 2, 3, false},
                                           StepCase{"SameStepIsIgnored", 3, 3, 3, false},
                                           StepCase{"NoRecordMeansAnOldInstall", std::nullopt, 5,
                                                    std::nullopt, false},
                                           StepCase{"LastMilestone", 6, 7, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, NewUserStepRecordedBeforeReadinessStillLeaves) {
    auto gated = std::make_unique<GatedService>();
    GatedService* service = gated.get();
    AnalyticsServiceInit::SetService(std::move(gated));
    AnalyticsServiceInit::Init();
    NewUserStep::Step(0);
    // The milestone is stored at once, although its event can't leave yet. The event must
    // therefore survive the wait, as a repeated Step(0) would be ignored.
    EXPECT_EQ(platform::Prefs::GetInt(NewUserStep::Key, -1), 0);
    service->AnswerFromAnotherThread(platform::DependencyStatus::Available);
    Frames(2 * 60 + 2);
    auto lines = EventLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("new_user_step_0"), std::string::npos);
}

TEST_F(AnalyticsTest, TheSavedStateRecordsTheFirstStartMilestoneOnce) {
    RecordingAnalytics& rec = UseRecording();
    DataServerVersion version;
    version.Init();
    // The second call finds milestone 0 already stored, so no second event is sent.
    version.Init();  // a later start
    EXPECT_EQ(platform::Prefs::GetInt(NewUserStep::Key, -1), 0);
    EXPECT_EQ(rec.events, std::vector<std::string>{"new_user_step_0"});
}

}  // namespace
