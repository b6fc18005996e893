/*
 * Tests the desktop as the player meets it: which icons the tutorial step reveals, what a tap on
 * each does, when the start-server hint appears, how wide areas are narrowed and how rarely a
 * still desktop draws. The fixture launches from given preferences, taps go to icon nodes found by
 * name, and results are read from the open windows, the hints and the mini-game manager. A live
 * StartServer hint often serves as a probe, since an icon that reacts clears it and a locked one
 * leaves it. Preferences with Version 2.34 stand for a player whose tutorial is over.
 */
#include "desktop/Desktop.h"

#include "desktop/DeskTopScale.h"
#include "hardware/UIHardwareShop.h"
#include "support/DesktopFixture.h"

#include <fmt/format.h>

#include "platform/ui/Label.h"
#include "tests/support/FakeDriver.h"

namespace {
using Step = FTUEManager::Step;

// One tutorial step with the icons expected to be visible at it.
struct IconsCase {
    int step;
    bool bugRush, server, shop, miniGames;
    const char* note;  // the tutorial note the desktop opens, or ""
};

class DesktopIconsTest : public DesktopFixture, public ::testing::WithParamInterface<IconsCase> {};

TEST_P(DesktopIconsTest, TheIconsFollowTheTutorial) {
    const IconsCase& c = GetParam();
    Launch({{"Version", "2.35"}, {"FTUE:Step", c.step}});
    EXPECT_TRUE(Icon("OnBtnMyComputer")->ActiveInHierarchy());
    EXPECT_EQ(Icon("OnBugRushBtn")->ActiveInHierarchy(), c.bugRush);
    EXPECT_EQ(Icon("OnBtnServer")->ActiveInHierarchy(), c.server);
    EXPECT_EQ(Icon("OnBtnHardwareShop")->ActiveInHierarchy(), c.shop);
    EXPECT_EQ(Icon("miniGameZone")->ActiveInHierarchy(), c.miniGames);
    // The mission bar stays hidden at every step in the table, so it has no column.
    EXPECT_FALSE(Icon("OnBtnServerMissionBar")->ActiveInHierarchy());
    UI* note = FTUEManager::Instance().CurUI();
    EXPECT_EQ(note ? note->GetNode()->Name() : "", c.note);
}

// The icons add up as the step grows: BugRush shows from step 2, the server from the row for step
// 5, and the shop and the mini-game zone only at step 8. Step 2 is the only row whose note opens
// by itself.
INSTANTIATE_TEST_SUITE_P(Steps, DesktopIconsTest,
                         ::testing::Values(IconsCase{0, false, false, false, false, ""},
                                           IconsCase{1, false, false, false, false, ""},
                                           IconsCase{2, true, false, false, false, "UIFTUEBugRush"},
                                           IconsCase{3, true, false, false, false, ""},
                                           IconsCase{5, true, true, false, false,
                                                     ""},  // the hand-over of the first parts comes first
                                           IconsCase{7, true, true, false, false, ""},
                                           IconsCase{8, true, true, true, true, ""}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

class DesktopTest : public DesktopFixture {
protected:
    FTUEManager& ftue() { return FTUEManager::Instance(); }
    MiniGameManager& games() { return MiniGameManager::Instance(); }
    bool ShopOpen() { return UIHardwareShop::Instance != nullptr; }
};

TEST_F(DesktopTest, BugRushReactsOnlyAtItsStepOrAfterTheTutorial) {
    Launch({{"Version", "2.35"}, {"FTUE:Step", 8}});
    // One launch serves all three steps, so each round sets its own step and ends by clearing
    // games, hints and windows. Anything left over would decide the next round's result.
    for (int step : {2, 3, 8}) {
        SCOPED_TRACE(step);
        ftue().SetCurStep(Step(step));
        // Opens the note of step 2, the step at which a tap on the icon is what the tutorial waits
        // for.
        if (step == 2) ftue().StartCurStep();
        if (step == 3) ftue().Start(Step::BugRushUI);  // the menu's own note, which the icon must leave alone
        // The probe: it is gone after the tap if the icon reacted and still live if it did not.
        HintManager::Instance().Show("StartServer", Icon("OnBtnServer"), HintManager::Type::LeftBottom);
        Frames(1);
        TapNode(Icon("OnBugRushBtn"));
        bool reacts = step != 3;
        EXPECT_EQ(HintManager::Instance().Find("StartServer") == nullptr, reacts);
        // Only the tap at step 2 moves the tutorial on; at the other two the step stays as it was
        // set.
        EXPECT_EQ(ftue().CurStep(), step == 2 ? Step::BugRushUI : Step(step));
        // The icon enters the BugRush game in its menu mode: the chooser is open.
        EXPECT_EQ(games().InGame(), reacts);
        EXPECT_EQ(UIManager::Instance().FindOpen("UIMiniGameBugRush") != nullptr, reacts);
        games().ExitCurrentMiniGame();
        HintManager::Instance().DestroyAll();
        UIManager::Instance().CloseAllManagedUI();
        Frames(1);
    }
}

TEST_F(DesktopTest, WhileAMiniGameIsOpenNoIconReacts) {
    Launch({{"Version", "2.34"}});
    // Shown by hand so that it can be tapped too. A tap that works hides it, as the end of the
    // test shows, so staying visible means that the tap was ignored.
    Icon("OnBtnServerMissionBar")->SetActive(true);
    HintManager::Instance().Show("StartServer", Icon("OnBtnServer"), HintManager::Type::LeftBottom);
    TestMiniGame game;
    games().EnterGame(&game);
    EXPECT_TRUE(games().InGame());
    EXPECT_FALSE(desktop->buttonEnable);
    for (const char* icon :
         {"OnBtnMyComputer", "OnBtnHardwareShop", "OnBtnServer", "OnBugRushBtn", "OnBtnServerMissionBar",
          "OnBtnMiniGameBlock", "OnBtnMineSweeper", "OnBtnMiniGameFreeCell", "OnBtnMiniGameVelaro",
          "OnBtnMyDocument", "OnBtnRecycleBin"}) {
        SCOPED_TRACE(icon);
        // Emptied for each icon, so that a logged error is blamed on the icon that caused it.
        errors.clear();
        TapNode(Icon(icon));
        Frames(1);
        EXPECT_EQ(UIManager::Instance().managedUI.size(), 1u);  // the hint alone
        EXPECT_NE(HintManager::Instance().Find("StartServer"), nullptr);
        EXPECT_TRUE(Icon("OnBtnServerMissionBar")->ActiveInHierarchy());
        EXPECT_TRUE(errors.empty());
    }
    // Closed again, the icons react.
    games().OnCurrentMiniGameExit();
    EXPECT_TRUE(desktop->buttonEnable);
    TapNode(Icon("OnBtnMyComputer"));
    EXPECT_EQ(CountOnDesk("UIMyComputer"), 1);
    TapNode(Icon("OnBtnServerMissionBar"));
    EXPECT_FALSE(Icon("OnBtnServerMissionBar")->ActiveInHierarchy());
}

TEST_F(DesktopTest, TheShopOpensOnce) {
    Launch({{"Version", "2.34"}});
    TapNode(Icon("OnBtnHardwareShop"));
    // The second tap finds the shop already open and must not add another window.
    TapNode(Icon("OnBtnHardwareShop"));
    EXPECT_EQ(CountOnDesk("UIHardwareShop"), 1);
    TapNode(main->FindDescendant("UIHardwareShop")->FindDescendant("OnCloseBtn"));
    // The closed shop is gone, and its Instance cleared, by the next frame; only then can the icon
    // open a new one.
    Frames(1);
    EXPECT_FALSE(ShopOpen());
    TapNode(Icon("OnBtnHardwareShop"));
    EXPECT_EQ(CountOnDesk("UIHardwareShop"), 1);
    EXPECT_TRUE(ShopOpen());
}

TEST_F(DesktopTest, AMiniGameClosesTheShop) {
    Launch({{"Version", "2.34"}});
    TapNode(Icon("OnBtnHardwareShop"));
    ASSERT_TRUE(ShopOpen());
    TestMiniGame game;
    games().EnterGame(&game);
    // Entering the game closes the shop, and a frame passes before its node is expected to be off
    // the desk.
    Frames(1);
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(CountOnDesk("UIHardwareShop"), 0);
    games().OnCurrentMiniGameExit();
}

TEST_F(DesktopTest, MiniGameIconsOpenTheirWindowsOnTheDesk) {
    Launch({{"Version", "2.34"}});
    // Shown once before the loop, so the first row's tap is the one that clears it; the later rows
    // check that it does not come back.
    HintManager::Instance().Show("StartServer", Icon("OnBtnServer"), HintManager::Type::LeftBottom);
    struct Row {
        const char* icon;
        const char* window;
        bool shipped;
    };
    // A window that ships opens and locks the icons; it is closed from outside before the next row.
    for (Row row : {Row{"OnBtnMiniGameBlock", "UIMiniGameBlockPuzzle", true},
                    Row{"OnBtnMineSweeper", "UIMiniGameMineSweeper", true},
                    Row{"OnBtnMiniGameFreeCell", "UIMiniGameFreeCell", true},
                    Row{"OnBtnMiniGameVelaro", "UIMiniGameMirrapix", true}}) {
        SCOPED_TRACE(row.window);
        errors.clear();
        TapNode(Icon(row.icon));
        // The mini-game windows come with their own games; until then their absence is logged.
        if (row.shipped) {
            EXPECT_EQ(errors, std::vector<std::string>{});
            EXPECT_EQ(CountOnDesk(row.window), 1);
            // The forced exit unlocks the icons again; without it the next row's tap would be
            // ignored.
            MiniGameManager::Instance().ExitCurrentMiniGame();
            Frames(2);
            EXPECT_EQ(CountOnDesk(row.window), 0);
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{std::string("can't find ui ") + row.window});
        }
        EXPECT_EQ(HintManager::Instance().Find("StartServer"), nullptr);
    }
}

// A set of saved preferences and two obstacles, with whether the hint should appear under them.
struct HintCase {
    const char* name;
    nlohmann::json prefs;
    bool inGame, locked, shown;
};

class StartServerHintTest : public DesktopFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StartServerHintTest, ShowsOnlyWhenEveryConditionHolds) {
    const HintCase& c = GetParam();
    Launch(c.prefs);
    // Launching may already have shown the hint. Clearing it makes the result depend on the
    // explicit check below alone.
    HintManager::Instance().DestroyAll();
    TestMiniGame game;
    // Entering a game also locks the icons, so this row meets two obstacles at once; the locked
    // case sets the flag alone and shows that it is enough by itself.
    if (c.inGame) MiniGameManager::Instance().EnterGame(&game);
    if (c.locked) desktop->buttonEnable = false;
    desktop->CheckStartServerHint();
    EXPECT_EQ(HintManager::Instance().Find("StartServer") != nullptr, c.shown);
    if (c.inGame) MiniGameManager::Instance().OnCurrentMiniGameExit();
}

// The two rows that expect the hint are step 6 with a saved version and a finished tutorial. Each
// of the others changes something about the first: no saved Version, an open game, a locked
// desktop, or the earlier step 5 with its processor entry set to 0.
INSTANTIATE_TEST_SUITE_P(
    Conditions, StartServerHintTest,
    ::testing::Values(HintCase{"AllHold", {{"Version", "2.35"}, {"FTUE:Step", 6}}, false, false, true},
                      HintCase{"SetupDue", {{"FTUE:Step", 6}}, false, false, false},
                      HintCase{"InAMiniGame", {{"Version", "2.35"}, {"FTUE:Step", 6}}, true, false, false},
                      HintCase{"DesktopLocked", {{"Version", "2.35"}, {"FTUE:Step", 6}}, false, true, false},
                      HintCase{"AtTheStartServerStep",
                               {{"Version", "2.35"}, {"FTUE:Step", 5}, {"HardwareData_cpu", 0}},
                               false,
                               false,
                               false},
                      HintCase{"TutorialOver", {{"Version", "2.34"}}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeskTopScaleTest, NarrowsOnlyAreasWiderThanSixteenByNine) {
    // An arbitrary value that no correct result equals, so both a write and the lack of one can be
    // seen.
    platform::Vec2 offset{7, 7};
    ASSERT_TRUE(DeskTopScale::OffsetFor({2000, 1000}, offset));
    // At a height of 1000, sixteen by nine is 1777.78 wide. The area is 222.22 wider, and the
    // offset is minus half of that, -111.11.
    EXPECT_NEAR(offset.x, -111.11, 0.01);
    EXPECT_EQ(offset.y, 0);
    // Exactly sixteen by nine, narrower than that, and empty: in all three the function returns
    // false and leaves the offset as it was.
    for (platform::Vec2 size : {platform::Vec2{1600, 900}, platform::Vec2{1024, 768}, platform::Vec2{0, 0}}) {
        offset = {7, 7};
        EXPECT_FALSE(DeskTopScale::OffsetFor(size, offset));
        EXPECT_EQ(offset, (platform::Vec2{7, 7}));
    }
}

}  // namespace

namespace {
// A still desktop in a window sleeps between events, yet its clock turns with every minute.
TEST_F(DesktopTest, TheSleepingDesktopWakesForEachMinuteOfTheClock) {
    Launch({{"Version", "2.35"}, {"FTUE:Step", 8}});
    FakeDriver driver(false);
    // The driver is local to this test while the engine belongs to the fixture, so the renderer is
    // taken away again at the end, before the driver goes.
    engine->SetRenderer(&driver.renderer);
    platform::MainLoop loop(*engine, driver);
    platform::Label* clock = Root().FindDescendant("timeText")->GetComponent<platform::Label>();
    auto shown = [&] { return clock->text; };
    std::string last = shown();
    int turns = 0;
    // 185 seconds are three minutes and five seconds of the driver's own time, enough for the
    // clock to turn three times.
    while (driver.now < 185) {
        ASSERT_TRUE(loop.Iterate());
        // Frames that leave the text alone are skipped; only a change of the clock is measured.
        if (shown() == last) continue;
        last = shown();
        // The text changes at the frame the loop woke for: within a second of the minute's turn, however
        // long the loop slept before it.
        auto utc = engine->GetClock().UtcNow();
        // The time since the epoch modulo one minute gives the seconds past the last full minute:
        // a text changed at 12:03:00.4 gives 0.4.
        double intoMinute = std::chrono::duration<double>(utc.time_since_epoch() % std::chrono::minutes(1)).count();
        // A change in the first two seconds belongs to start-up, when the label gets its first
        // time, and is not counted as a turn.
        if (driver.now > 2) {
            ++turns;
            EXPECT_LE(intoMinute, 1.1) << "the clock turned " << intoMinute << " s late, at " << driver.now;
        }
    }
    EXPECT_EQ(turns, 3);
    // At 60 frames a second, 185 s would take 11100 frames; the loop has to stay below a tenth of
    // that, 1110.
    EXPECT_LT(loop.FramesRun(), 185u * 60 / 10) << "the still desktop ran nearly every frame";
    auto end = platform::Clock::ToLocal(engine->GetClock().UtcNow());
    // The label shows local time, so the engine's UTC time is converted before it is formatted in
    // the same way.
    EXPECT_EQ(shown(), fmt::format("{:02}:{:02}", end.hour, end.minute));
    EXPECT_EQ(end.minute % 10, 3);
    EXPECT_LT(loop.FramesRun(), 185u * 60 / 10) << "the still desktop ran nearly every frame";
    std::printf("frames: %d\n", int(loop.FramesRun()));
    engine->SetRenderer(nullptr);
}
}  // namespace
