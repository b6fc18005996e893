#include <nlohmann/json.hpp>

#include "errors/ErrorControl.h"
#include "minigames/bug_rush/BugRushGameModeGuided.h"
#include "minigames/bug_rush/BugRushGameModeLimitTime.h"
#include "minigames/bug_rush/BugRushGameModeUnlimitTime.h"
#include "minigames/bug_rush/MiniGameBugRush.h"
#include "minigames/bug_rush/UIMiniGameBugRush.h"
#include "model/ConfigGlobal.h"
#include "model/DataRecord.h"
#include "platform/charts/LineChart.h"
#include "platform/charts/RingChart.h"
#include "platform/ui/Label.h"
#include "server/BlueScreen.h"
#include "platform/app/MainLoop.h"
#include "support/DesktopFixture.h"
#include "support/FakeDriver.h"

namespace {
using namespace MiniGame::BugRush;
using Step = FTUEManager::Step;
using Source = BlueScreenLimitTime::BlueScreenSource;

// The shipped boot log prints 16 lines at 0.3 seconds: the clock starts at 4.8 s, the charts at 5.3 s.
constexpr double kBoot = 16 * 0.3;

// The entry object's one per-frame job: the frame tick goes to the open mini-game.
class MiniGameTicker : public platform::Component {
protected:
    void Update() override { MiniGameManager::Instance().OnUpdate(); }
};

class BugRushGameTest : public DesktopFixture {
protected:
    void LaunchAt(int step) {
        Launch({{"Version", "2.35"}, {"FTUE:Step", step}, {"NewUserStep", 0}});
        Localization::Init(platform::SystemLanguage::English);
        NewNode("Ticker")->AddComponent<MiniGameTicker>();
        // The crash threshold and the kinds' count live on the entry object, which the fixture leaves out.
        if (!ConfigGlobal::Instance) {
            ConfigGlobal* global = NewNode("Global")->AddComponent<ConfigGlobal>();
            global->totalErrors = 8;
            global->blueScreenScore = 100;
            ConfigGlobal::Instance = global;
        }
    }
    void TearDown() override {
        ConfigGlobal::Instance = nullptr;
        DesktopFixture::TearDown();
    }
    // Enters BugRush as the desktop does; `mode` Menu opens the chooser.
    MiniGameBugRush* Enter(EGameMode mode, int limitSec = 0) {
        auto owned = std::make_unique<MiniGameBugRush>(EGameMode::Menu);
        MiniGameBugRush* game = owned.get();
        MiniGameManager::Instance().EnterGame(std::move(owned));
        if (mode != EGameMode::Menu) {
            if (auto* chooser = game->Chooser()) chooser->GetNode()->Destroy();
            game->ChangeGameMode(mode, limitSec);
        }
        return game;
    }
    // Frames of 1/fps seconds for `seconds` of game time.
    void Run(double seconds, int fps = 60) {
        const int frames = int(seconds * fps + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / fps));
            engine->Tick(float(1.0 / fps), engine->GetTime().realtimeSinceStartup + 1.0 / fps);
        }
    }
    // Answers every open error window as the player would, by its own close.
    static void AnswerAll(BugRushGameMode& mode) {
        for (ErrorControl* e : mode.errorManager.ErrorControls()) e->Close();
    }
    int ErrorWindowsOnDesk() {
        int n = 0;
        for (auto& child : Icon("DesktopPanel")->Children())
            if (child->GetComponent<ErrorControl>() && !child->IsDestroyRequested()) ++n;
        return n;
    }
};

// --- error manager -------------------------------------------------------------------------------------

TEST_F(BugRushGameTest, AnsweredErrorsMoveTheirScoreFromOpenToSolved) {
    LaunchAt(8);
    BugRushConfig config = BugRushConfig::FromJson(
        nlohmann::json::parse(
            R"({"errorDatas": [{"windowTemplate": "ErrorWindows/ErrorRetry", "errorScore": 3},
                                                 {"windowTemplate": "ErrorWindows/ErrorMessage", "errorScore": 5}]})"),
        "test");
    platform::Random random(1);
    BugRushErrorManager manager(config, random);
    manager.DestroyErrors();  // nothing open: nothing changes
    EXPECT_EQ(manager.totalErrorScore, 0);
    // Opened as the tutorial games open them, without adding to the open score.
    ErrorControl* a = manager.LoadErrorWindow(manager.CreateErrorData(0), true);
    ErrorControl* b = manager.LoadErrorWindow(manager.CreateErrorData(1), false);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->removeListener, &manager);
    EXPECT_EQ(b->Position(), (platform::Vec2{0, 0}));
    Frames(1);
    a->Close();
    b->Close();
    EXPECT_EQ(manager.totalSolvedErrorScore, 8);
    EXPECT_EQ(manager.totalErrorScore, -8);
    EXPECT_TRUE(manager.ErrorControls().empty());

    // The crash test is strict: 100 is still alive, 101 is not.
    manager.totalErrorScore = 95;
    EXPECT_FALSE(manager.ApplyErrorDataCheckBlueScreen(manager.CreateErrorData(1)));
    manager.totalErrorScore = 96;
    EXPECT_TRUE(manager.ApplyErrorDataCheckBlueScreen(manager.CreateErrorData(1)));
    // An index outside the list is a configuration fault: logged, no window.
    errors.clear();
    EXPECT_EQ(manager.LoadErrorWindow(manager.CreateErrorData(2), true), nullptr);
    EXPECT_FALSE(errors.empty());
}

// --- server window -------------------------------------------------------------------------------------

TEST_F(BugRushGameTest, TheClockKeepsTimeOnTheSleepingLoopOfAWindow) {
    LaunchAt(8);
    ServerBugRush* window = UIManager::Instance().ShowUIDeskPanel<ServerBugRush>();
    ASSERT_NE(window, nullptr);
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    platform::MainLoop loop(*engine, driver);
    window->StartRoutine(window->StartServer(EGameMode::LimitTime, 20));
    while (driver.now < kBoot + 6) ASSERT_TRUE(loop.Iterate());
    // Six seconds since the boot ended are six on the clock, as on a loop that runs every frame.
    EXPECT_NEAR(window->startedTime, 6, 0.3);
    EXPECT_EQ(window->timeText->Text().substr(0, 7), "00:00:0");
    engine->SetRenderer(nullptr);
}

TEST_F(BugRushGameTest, TheWindowBootsThenShowsClockCountDownAndCharts) {
    LaunchAt(8);
    ServerBugRush* window = UIManager::Instance().ShowUIDeskPanel<ServerBugRush>();
    ASSERT_NE(window, nullptr);
    Frames(1);
    EXPECT_FALSE(window->chartStability->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(window->countDownText->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(window->title->Text(), "BugRush");
    window->StartRoutine(window->StartServer(EGameMode::LimitTime, 20));
    Run(kBoot - 0.1);
    EXPECT_FALSE(window->isServerStart);
    Run(0.2);
    EXPECT_TRUE(window->isServerStart);
    EXPECT_TRUE(window->countDownText->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(window->countDownText->Text(), "00:20");
    EXPECT_FALSE(window->chartScore->GetNode()->ActiveInHierarchy());
    Run(0.4);
    EXPECT_TRUE(window->chartScore->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(window->consoleText->GetNode()->ActiveInHierarchy());

    // At factor 5 a real second is five on the clock, and the title says so.
    const double before = window->startedTime;
    window->SetTimeScale(5);
    EXPECT_EQ(window->title->Text(), "BugRush - Speed x5");
    Run(1.0);
    EXPECT_NEAR(window->startedTime - before, 5.0, 0.1);
    window->SetTimeScale(1);
    EXPECT_EQ(window->title->Text(), "BugRush");

    window->UpdateCountDown(125);
    EXPECT_EQ(window->countDownText->Text(), "02:05");
    window->UpdateCountDown(45);
    EXPECT_EQ(window->countDownText->Text(), "00:45");
    EXPECT_EQ(ServerBugRush::ClockText(3600 + 120 + 5.9), "01:02:05");
    EXPECT_EQ(ServerBugRush::ClockText(25 * 3600), "25:00:00");

    const platform::Color green{0, 255, 0, 255}, yellow{255, 235, 4, 255}, red{255, 0, 0, 255};
    const struct {
        int openScore, stability;
        platform::Color colour;
    } cases[] = {{-20, 100, green}, {0, 100, green}, {20, 80, green}, {21, 79, yellow},
                 {60, 40, yellow},  {61, 39, red},   {150, 0, red}};
    for (const auto& c : cases) {
        window->UpdateStability(c.openScore);
        EXPECT_EQ(window->chartStability->value, float(c.stability)) << c.openScore;
        EXPECT_EQ(window->chartStability->PaletteColor(0), c.colour) << c.openScore;
    }

    window->Stop();
    EXPECT_FALSE(window->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(window->isServerStart);
}

TEST_F(BugRushGameTest, TheUnlimitedScoreLineGetsAPointEveryThreeSeconds) {
    LaunchAt(8);
    ServerBugRush* window = UIManager::Instance().ShowUIDeskPanel<ServerBugRush>();
    window->scoreUpdateInterval = 3;
    window->StartRoutine(window->StartServer(EGameMode::UnlimitTime, 0));
    Run(kBoot + 0.5 + 0.05);  // the charts have just appeared
    EXPECT_TRUE(window->chartScore->Data(0).empty());
    Run(2.9);
    EXPECT_TRUE(window->chartScore->Data(0).empty());
    Run(0.2);
    EXPECT_EQ(window->chartScore->Data(0).size(), 1u);
    EXPECT_FALSE(window->countDownText->GetNode()->ActiveInHierarchy());
}

// --- timed blue screen ---------------------------------------------------------------------------------

TEST_F(BugRushGameTest, TheBlueScreenShowsTimeAndScoreAndWaitsThreeSeconds) {
    LaunchAt(8);
    const struct {
        int seconds;
        const char* text;
    } times[] = {{20, "20 second"},
                 {120, "2 minute, 0 second"},
                 {3600 + 120 + 5, "1 hour, 2 minute, 5 second"},
                 {86400 + 3600 + 60 + 1, "1 day,1 hour, 1 minute, 1 second"}};
    for (const auto& t : times) {
        BlueScreenLimitTime* screen = UIManager::Instance().ShowUI<BlueScreenLimitTime>();
        ASSERT_NE(screen, nullptr);
        screen->Init(t.seconds, 42, Source::BugRushSecondGame, 15);
        EXPECT_EQ(screen->reportTimeText->Text(),
                  std::string("You kept the server alive for ") + t.text + ".");
        EXPECT_EQ(screen->recordTimeText->Text(), "Points for errors fixed: 42");
        EXPECT_EQ(screen->titleText->Text(), "BUGRUSH");
        screen->GetNode()->Destroy();
        Frames(1);
    }
    MiniGameBugRush* game = Enter(EGameMode::Menu);
    (void)game;
    BlueScreenLimitTime* screen = UIManager::Instance().ShowUI<BlueScreenLimitTime>();
    screen->Init(20, 0, Source::BugRushSecondGame, 15);
    Run(2.9);
    screen->Close();
    EXPECT_FALSE(screen->pressContinueText->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(MiniGameManager::Instance().InGame());
    Run(0.2);
    EXPECT_TRUE(screen->pressContinueText->GetNode()->ActiveInHierarchy());
    screen->Close();
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
}

// --- playing modes -------------------------------------------------------------------------------------

TEST_F(BugRushGameTest, ATwentySecondGameEndsInTheFrameItsCountDownPassesZero) {
    LaunchAt(8);
    MiniGameBugRush* game = Enter(EGameMode::LimitTime, 20);
    auto* mode = dynamic_cast<BugRushGameModeLimitTime*>(game->gameMode.get());
    ASSERT_NE(mode, nullptr);
    Run(kBoot + 0.05);
    ASSERT_TRUE(mode->server->isServerStart);
    while (mode->_realTime < 20.0 - 1e-9) {
        ASSERT_EQ(mode->blueScreen.Get(), nullptr) << mode->_realTime;
        Run(1.0 / 60);
    }
    // The first frame past 20 seconds: the count-down reads 0 and the blue screen is up.
    Run(1.0 / 60);
    ASSERT_NE(mode->blueScreen.Get(), nullptr);
    EXPECT_EQ(mode->server->countDownText->Text(), "00:00");
    EXPECT_FALSE(mode->server->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(mode->blueScreen->source, Source::BugRush);
    EXPECT_EQ(mode->blueScreen->reportTimeText->Text(), "You kept the server alive for 20 second.");
    // Errors came and added to the open score; the windows are gone with the crash.
    EXPECT_GT(mode->errorManager.totalErrorScore, 0);
    Frames(1);
    EXPECT_EQ(ErrorWindowsOnDesk(), 0);
}

TEST_F(BugRushGameTest, TheSameSeedGivesTheSameErrorsAtEveryFrameRate) {
    LaunchAt(8);
    std::vector<std::vector<int>> kinds;
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        engine->GetRandom().Seed(11);
        MiniGameBugRush* game = Enter(EGameMode::LimitTime, 120);
        BugRushGameMode& mode = *game->gameMode;
        Run(kBoot + 0.25, fps);
        // 12.05 s of play: never on a tick boundary at any of these rates.
        const double until = mode._realTime + 12.05;
        while (mode._realTime < until) Run(1.0 / fps, fps);
        std::vector<int> scores;
        for (ErrorControl* e : mode.errorManager.ErrorControls()) scores.push_back(e->score);
        kinds.push_back(scores);
        EXPECT_GT(scores.size(), 3u);
        MiniGameManager::Instance().ExitCurrentMiniGame();
        Frames(2);
        EXPECT_EQ(ErrorWindowsOnDesk(), 0);
    }
    // A frame of 1/30 s may stop a tick later than one of 1/144 s: the same errors, give or take the last.
    for (size_t i = 1; i < kinds.size(); ++i) {
        const size_t common = std::min(kinds[0].size(), kinds[i].size());
        EXPECT_LE(std::max(kinds[0].size(), kinds[i].size()) - common, 1u);
        EXPECT_TRUE(std::equal(kinds[0].begin(), kinds[0].begin() + long(common), kinds[i].begin()));
    }
}

TEST_F(BugRushGameTest, TheUnlimitedGameRampsUpAndEndsOnTheOpenScore) {
    LaunchAt(8);
    MiniGameBugRush* game = Enter(EGameMode::UnlimitTime);
    auto* mode = dynamic_cast<BugRushGameModeUnlimitTime*>(game->gameMode.get());
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(Icon("miniGameZone")->ActiveInHierarchy());
    Run(0.1);
    EXPECT_NE(UIManager::Instance().FindOpen("BugRushSandbox"), nullptr);
    Run(3.0 + kBoot + 0.6);
    ASSERT_TRUE(mode->Started());
    // A perfect player: every window is answered as soon as it opens.
    while (mode->_realTime <= mode->config.time2 + 0.5) {
        AnswerAll(*mode);
        Run(1.0 / 60);
    }
    EXPECT_EQ(mode->currentTimeScale, 2);
    EXPECT_EQ(mode->server->title->Text(), "BugRush - Speed x2");
    EXPECT_EQ(mode->server->timeScale, 2);
    // Now nobody answers: the open score climbs until an error would push it over 100.
    while (!mode->blueScreen.Get() && mode->_realTime < 600) Run(1.0 / 60);
    ASSERT_NE(mode->blueScreen.Get(), nullptr);
    EXPECT_GT(mode->errorManager.totalErrorScore, 100);
    const int runTime = int(mode->server->startedTime);
    EXPECT_GT(runTime, int(mode->_realTime));  // the scaled clock ran ahead of real time
    EXPECT_EQ(data->record->bugRushTimeRecord, runTime);
    // Nothing opens after the blue screen, however many ticks come due.
    Run(5.0);
    EXPECT_EQ(ErrorWindowsOnDesk(), 0);
    EXPECT_TRUE(mode->errorManager.ErrorControls().empty());

    // Back on the desktop without a server: the reboot plays and the mini-game icons come back.
    mode->blueScreen->Close();  // closable: more than 3 seconds have passed
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_FALSE(ServerRunManager::Instance().IsRunning());
    EXPECT_TRUE(Icon("miniGameZone")->ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(CountOnDesk("Reboot"), 1);
}

TEST_F(BugRushGameTest, TheFirstGuidedGameWaitsForItsFixedErrorAndCountsItOnce) {
    LaunchAt(1);
    MiniGameBugRush* game = Enter(EGameMode::First);
    auto* mode = dynamic_cast<BugRushGameModeFirst*>(game->gameMode.get());
    ASSERT_NE(mode, nullptr);
    Run(kBoot + 0.4);
    EXPECT_EQ(mode->FixedErrorWindow(), nullptr);  // the start routine waits for the whole boot
    Run(0.2);
    ErrorControl* fixed = mode->FixedErrorWindow();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->Position(), (platform::Vec2{0, 0}));
    EXPECT_EQ(fixed->score, mode->config.errorDatas[0].errorScore);
    EXPECT_EQ(FTUEManager::Instance().CurStep(), Step::Error1);
    EXPECT_EQ(CountOnDesk("UIFTUEError1"), 1);
    // Counted as solved the moment it opens.
    EXPECT_EQ(mode->errorManager.totalSolvedErrorScore, fixed->score);
    EXPECT_EQ(mode->errorManager.totalErrorScore, -fixed->score);
    // However long the player waits: no random error, no clock.
    Run(30);
    EXPECT_EQ(ErrorWindowsOnDesk(), 1);
    EXPECT_EQ(mode->_realTime, 0);
    const int fixedScore = fixed->score;
    fixed->Close();
    EXPECT_TRUE(mode->ftueOver);
    EXPECT_EQ(FTUEManager::Instance().CurStep(), Step::BugRush);
    EXPECT_EQ(platform::Prefs::GetInt("FTUE:Step"), 2);
    EXPECT_EQ(platform::Prefs::GetInt("NewUserStep"), 1);
    EXPECT_EQ(mode->errorManager.totalSolvedErrorScore, fixedScore);  // not counted again
    int answered = fixedScore;
    while (!mode->blueScreen.Get()) {
        // New errors never raise the open score: the stability stays full.
        EXPECT_LE(mode->errorManager.totalErrorScore, 0);
        for (ErrorControl* e : mode->errorManager.ErrorControls()) {
            answered += e->score;
            e->Close();
        }
        Run(1.0 / 60);
    }
    EXPECT_NEAR(mode->_realTime, 10.0, 0.02);
    EXPECT_EQ(mode->server->chartStability->value, 100.f);
    EXPECT_EQ(mode->errorManager.totalSolvedErrorScore, answered);
    EXPECT_EQ(mode->blueScreen->source, Source::BugRushFirstGame);
    EXPECT_EQ(platform::Prefs::GetInt("NewUserStep"), 2);
    Run(3.1);
    mode->blueScreen->Close();
    // Back on the desktop, which leads the player to its BugRush icon.
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_TRUE(Icon("OnBugRushBtn")->ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(CountOnDesk("UIFTUEBugRush"), 1);
}

TEST_F(BugRushGameTest, ClosingTheGameFromOutsideTakesEveryWindowWithIt) {
    LaunchAt(8);
    for (EGameMode m : {EGameMode::Second, EGameMode::LimitTime, EGameMode::UnlimitTime, EGameMode::Menu}) {
        SCOPED_TRACE(int(m));
        FTUEManager::Instance().SetCurStep(Step::AllFinish);
        Enter(m, 45);
        Run(m == EGameMode::UnlimitTime ? 3 + kBoot + 5 : kBoot + 5);
        // As when the server's resume finds a crash while BugRush is open.
        MiniGameManager::Instance().ExitCurrentMiniGame();
        Frames(2);
        EXPECT_EQ(ErrorWindowsOnDesk(), 0);
        EXPECT_EQ(UIManager::Instance().FindOpen("ServerBugRush"), nullptr);
        EXPECT_EQ(UIManager::Instance().FindOpen("UIMiniGameBugRush"), nullptr);
        Run(2);  // nothing left behind runs on
        EXPECT_EQ(ErrorWindowsOnDesk(), 0);
        UIManager::Instance().CloseAllManagedUI();
        Frames(1);
    }
}

}  // namespace
