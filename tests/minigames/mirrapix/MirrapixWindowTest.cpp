// The spot-the-difference window played by taps: levels, tap feedback, panels and stored progress.
#include <climits>
#include <filesystem>

#include "minigames/mirrapix/LevelManager.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "minigames/mirrapix/MirrapixGameOperation.h"
#include "minigames/mirrapix/UIInGameTop.h"
#include "minigames/mirrapix/UILevelDetail.h"
#include "platform/input/Camera.h"
#include "platform/input/TouchGesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsServiceInit.h"
#include "support/DesktopFixture.h"
#include "support/TempFolder.h"
#include "tests/services/RecordingAnalytics.h"

namespace {
using MiniGame::Mirrapix::Game;
using MiniGame::Mirrapix::LevelManager;
using MiniGame::Mirrapix::UIInGameTop;
using MiniGame::Mirrapix::UILevelDetail;

// Runs the whole desktop with a recording analytics service and opens the mini-game from its
// desktop icon, as a player would. A test calls Open first, which fills window and game; the
// helpers below search that window by node name, so they need it open. Taps go either through the
// screen with Tap and TapNode or straight to the game's touch handler with TouchUp.
class MirrapixTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The level manager is a singleton and would carry the previous test's level along; after
        // the reset the next launch takes it from the preferences that Open plants.
        LevelManager::ResetInstanceForTests();
        AnalyticsServiceInit::ResetForTests();
        auto rec = std::make_unique<RecordingAnalytics>();
        // The pointer is taken before the move, which leaves rec empty; the tests use it to count
        // the events sent.
        analytics = rec.get();
        AnalyticsServiceInit::SetService(std::move(rec));
        AnalyticsServiceInit::Init();
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        LevelManager::ResetInstanceForTests();
        AnalyticsServiceInit::ResetForTests();
    }
    // The desktop after the tutorial, with the stored level when given, and the window opened from its icon.
    void Open(std::optional<nlohmann::json> storedLevel = std::nullopt) {
        // The level is kept as JSON rather than as an int so that a case can plant text under the
        // key. Without a stored level the key is left out altogether, which differs from storing
        // 0.
        nlohmann::json prefs = {{"Version", "2.35"}, {"FTUE:Step", 8}};
        if (storedLevel) prefs[LevelManager::Key] = *storedLevel;
        Launch(prefs);
        Reopen();
    }
    // Taps the desktop icon, gives the window two frames to appear and lays it out, since the
    // helpers take tap positions from screen rectangles. It replaces window and game, so after a
    // Close it has to run before either pointer is used again.
    void Reopen() {
        TapNode(Icon("OnBtnMiniGameVelaro"));
        Frames(2);
        engine->Layout();
        window = desktop->GetNode()->FindDescendant("UIMiniGameMirrapix");
        ASSERT_NE(window, nullptr);
        game = Game::Instance;
        ASSERT_NE(game, nullptr);
    }
    void Close() {
        TapNode(window->FindDescendant("OnClose"));
        Frames(2);
    }
    // A missing node gives "<missing>", so an expected "" proves that the label exists and is
    // empty.
    std::string Text(const char* name) {
        platform::Node* n = window->FindDescendant(name);
        return n ? n->GetComponent<platform::Label>()->text : "<missing>";
    }
    // The parents count too: a node inside a hidden panel is not shown, and neither is a name that
    // isn't in the window.
    bool Shown(const char* name) {
        platform::Node* n = window->FindDescendant(name);
        return n && n->ActiveInHierarchy();
    }
    // A part of the all-passed panel (the level-detail panel has parts of the same names).
    bool ShownOnPassAll(const char* name) {
        platform::Node* n = window->FindDescendant("passAllPanel")->FindDescendant(name);
        return n && n->ActiveInHierarchy();
    }
    platform::Node* Difference() { return window->FindDescendant("difference"); }
    // A touch lifted at a point of the screen (pixels, origin top-left), as the gesture service reports it.
    void TouchUp(platform::Vec2 pixel) {
        // Hands the gesture to the handler directly, so two calls can follow each other without a
        // frame between them. Start and end are the same point, which makes it a tap and not a
        // drag.
        platform::TouchGesture g;
        g.phase = platform::TouchGesture::Phase::Up;
        g.position = g.startPosition = platform::Camera::PixelToScreen(pixel, engine->ScreenSize());
        game->gameOperation->OnTouchUp(g);
    }
    // A miss: the middle of the left picture, where no level has its hit area.
    void Miss() { Tap(window->FindDescendant("pictureA")->ScreenRect().Center()); }
    UIInGameTop& Overlay() { return *game->uiInGameTop.Get(); }
    // Counts hidden nodes as well, the pattern included, so a growing number shows that a new copy
    // was made instead of a spare one used.
    int CrossNodes() {
        int n = 0;
        for (auto& child : Overlay().GetNode()->Children()) n += child->Name() == "cross";
        return n;
    }
    int ShownCrosses() {
        int n = 0;
        for (auto& child : Overlay().GetNode()->Children())
            n += child->Name() == "cross" && child->ActiveSelf();
        return n;
    }
    // Tells a key that was never written (nullopt) from a stored 0. Text that is no number also
    // comes back as 0 from GetInt.
    std::optional<int> Stored() {
        if (!platform::Prefs::HasKey(LevelManager::Key)) return std::nullopt;
        return platform::Prefs::GetInt(LevelManager::Key);
    }

    RecordingAnalytics* analytics = nullptr;
    platform::Node* window = nullptr;
    Game* game = nullptr;
};

struct StoredCase {
    const char* name;
    std::optional<nlohmann::json> stored;
    int level;
    std::optional<int> storedAfter;
};

class StoredLevelTest : public MirrapixTest, public ::testing::WithParamInterface<StoredCase> {};

// The level is held between 1 and 6, where 6 means that all five are passed. A value above that is
// corrected in the preferences too: 9 gives level 6, and 6 is stored. One below 1 is not: -4 plays
// as level 1 and the -4 stays.
TEST_P(StoredLevelTest, IsReadOnceAndKeptInRange) {
    const StoredCase& c = GetParam();
    Open(c.stored);
    EXPECT_EQ(LevelManager::Instance().CurLevel(), c.level);
    EXPECT_EQ(Stored(), c.storedAfter);
    // Beyond the last level the window opens on the all-passed panel.
    EXPECT_EQ(Shown("passAllPanel"), c.level > 5);
    EXPECT_EQ(Text("levelText"), c.level > 5 ? "" : "Level " + std::to_string(c.level));
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLevelTest,
                         ::testing::Values(StoredCase{"FreshInstall", std::nullopt, 1, std::nullopt},
                                           StoredCase{"NotANumber", "three", 1,
                                                      0},  // an unreadable value reads as 0
                                           StoredCase{"Negative", -4, 1, -4}, StoredCase{"Zero", 0, 1, 0},
                                           StoredCase{"Three", 3, 3, 3}, StoredCase{"AllPassed", 6, 6, 6},
                                           StoredCase{"Seven", 7, 6, 6}, StoredCase{"Nine", 9, 6, 6},
                                           StoredCase{"Huge", INT_MAX, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MirrapixTest, AFreshInstallOpensLevelOneWithItsHintAndEntersTheGame) {
    Open();
    EXPECT_EQ(Text("levelText"), "Level 1");
    EXPECT_EQ(Text("hintText"), "Find difference place between 2 images");
    ASSERT_NE(LevelManager::Instance().LevelObject(), nullptr);
    EXPECT_EQ(LevelManager::Instance().LevelObject()->Name(), "1");
    EXPECT_FALSE(Shown("detailPanel"));
    EXPECT_FALSE(Shown("passAllPanel"));
    ASSERT_NE(MiniGameManager::Instance().Current(), nullptr);
    EXPECT_EQ(MiniGameManager::Instance().Current()->Type(), EMiniGame::Mirrapix);
    // The desktop's buttons are off while the mini-game runs; closing the window turns them on
    // again.
    EXPECT_FALSE(desktop->buttonEnable);
    // The overlay lies over the whole canvas, outside the window.
    EXPECT_FALSE(window->IsAncestorOf(Overlay().GetNode()));
    EXPECT_FALSE(Overlay().checkMark->ActiveSelf());
}

// Crosses are copies of one hidden pattern. A shown cross sits in showingCross for a second, sixty
// frames here, and then moves to crossFreeQueue, from which the next miss takes it instead of
// making a new copy.
TEST_F(MirrapixTest, MissesShowPooledCrossesForASecond) {
    Open();
    for (int i = 0; i < 3; ++i) Miss();
    EXPECT_EQ(ShownCrosses(), 3);
    EXPECT_EQ(CrossNodes(), 4);  // the hidden pattern and three copies
    EXPECT_EQ(Overlay().showingCross.size(), 3u);
    EXPECT_TRUE(Overlay().crossFreeQueue.empty());
    EXPECT_FALSE(Overlay().cross->ActiveSelf());
    Frames(60);
    EXPECT_EQ(ShownCrosses(), 0);
    EXPECT_EQ(Overlay().crossFreeQueue.size(), 3u);
    Miss();  // a spare cross, no new copy
    EXPECT_EQ(ShownCrosses(), 1);
    EXPECT_EQ(CrossNodes(), 4);
    EXPECT_EQ(Overlay().crossFreeQueue.size(), 2u);
    // Clearing hides the shown crosses at once; they still go back to the pool after their second.
    Miss();
    // Two of the three copies are out at this point. Clear switches their nodes off but leaves
    // them in showingCross: returning them to the queue here as well would queue them twice once
    // their second is over.
    Overlay().Clear();
    EXPECT_EQ(ShownCrosses(), 0);
    EXPECT_EQ(Overlay().showingCross.size(), 2u);
    Frames(61);
    EXPECT_TRUE(Overlay().showingCross.empty());
    EXPECT_EQ(Overlay().crossFreeQueue.size(), 3u);
    EXPECT_EQ(CrossNodes(), 4);
    EXPECT_EQ(LevelManager::Instance().CurLevel(), 1);
}

// The first touch raises the level to 2 and stores it at once, but level 1 stays on screen until
// the player goes on. The second touch on the same spot must therefore neither pass level 2 nor
// count as a miss. The event carries the number of the level that was passed, not the new current
// one.
TEST_F(MirrapixTest, TwoQuickTapsOnTheDifferencePassTheLevelOnce) {
    Open();
    platform::Vec2 spot = Difference()->ScreenRect().Center();
    TouchUp(spot);
    TouchUp(spot);
    EXPECT_EQ(LevelManager::Instance().CurLevel(), 2);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(analytics->Count("mirrapix_level_1"), 1);
    EXPECT_EQ(analytics->Count("mirrapix_level_2"), 0);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "level 1 pass"), 1);
    EXPECT_EQ(Text("hintText"), "Press anywhere in game window to pass current level");
    EXPECT_TRUE(Overlay().checkMark->ActiveSelf());
    EXPECT_EQ(ShownCrosses(), 0);
    // The check mark sits on the middle of the hit area: its layout units from the lower-left corner.
    engine->Layout();
    platform::Vec2 mark = Overlay().checkMark->ScreenRect().Center();
    EXPECT_NEAR(mark.x, spot.x, 1);
    EXPECT_NEAR(mark.y, spot.y, 1);
}

class ScreenShapeTest : public MirrapixTest, public ::testing::WithParamInterface<platform::Vec2> {};

// Marks are placed in layout units, so they land where the finger was whatever the canvas's scale.
TEST_P(ScreenShapeTest, MarksLandWhereTheFingerWas) {
    engine->SetScreen(GetParam());
    Open();
    platform::Vec2 miss = window->FindDescendant("pictureA")->ScreenRect().Center();
    // The miss has to come first, since touches stop counting once the difference is found.
    Tap(miss);
    platform::Vec2 spot = Difference()->ScreenRect().Center();
    // The tap is 3 and 2 pixels off while the checks below allow 1, so a mark placed at the finger
    // instead of the middle would fail them.
    Tap(spot + platform::Vec2{3, -2});  // off the hit area's middle: the mark goes to the middle
    engine->Layout();
    platform::Node* cross = nullptr;
    // The hidden pattern has the same name, so the active flag is needed to find the one cross
    // that the miss put up.
    for (auto& child : Overlay().GetNode()->Children())
        if (child->Name() == "cross" && child->ActiveSelf()) cross = child.get();
    ASSERT_NE(cross, nullptr);
    EXPECT_NEAR(cross->ScreenRect().Center().x, miss.x, 1);
    EXPECT_NEAR(cross->ScreenRect().Center().y, miss.y, 1);
    ASSERT_TRUE(Overlay().checkMark->ActiveSelf());
    EXPECT_NEAR(Overlay().checkMark->ScreenRect().Center().x, spot.x, 1);
    EXPECT_NEAR(Overlay().checkMark->ScreenRect().Center().y, spot.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(platform::Vec2{1280, 720}, platform::Vec2{2340, 1080},
                                           platform::Vec2{1024, 768}));

TEST_F(MirrapixTest, ALevelPlaysFromFindToDetailToTheNextLevel) {
    Open();
    // The background button stays out of the way until the level is passed.
    Tap(Difference()->ScreenRect().Center());
    EXPECT_EQ(LevelManager::Instance().CurLevel(), 2);
    EXPECT_FALSE(Shown("detailPanel"));
    TapNode(window->FindDescendant("OnBtnBG"));
    EXPECT_TRUE(Shown("detailPanel"));
    EXPECT_EQ(Text("hintText"), "");
    EXPECT_EQ(LevelManager::Instance().LevelObject(), nullptr);
    EXPECT_FALSE(Overlay().checkMark->ActiveSelf());
    // The panel describes the level just passed, 1, although the current level is already 2.
    EXPECT_EQ(Text("prompt"), *platform::Resources::LoadText("MiniGameMirrapix/Prompt/1"));
    auto* picture = window->FindDescendant("image")->GetComponent<platform::Image>();
    EXPECT_EQ(picture->sprite, "MiniGameMirrapix/Level1_A/picture");
    // The picture starts on A, so three presses give B, A, B: the button goes back and forth
    // between the two.
    for (const char* expected : {"MiniGameMirrapix/Level1_B/picture", "MiniGameMirrapix/Level1_A/picture",
                                 "MiniGameMirrapix/Level1_B/picture"}) {
        TapNode(window->FindDescendant("OnSwitchImage"));
        EXPECT_EQ(picture->sprite, expected);
    }
    TapNode(window->FindDescendant("OnNextLevelBtn"));
    Frames(2);
    EXPECT_FALSE(Shown("detailPanel"));
    EXPECT_EQ(Text("levelText"), "Level 2");
    EXPECT_EQ(Text("hintText"), "Find difference place between 2 images");
    ASSERT_NE(LevelManager::Instance().LevelObject(), nullptr);
    EXPECT_EQ(LevelManager::Instance().LevelObject()->Name(), "2");
    // Taps count again half a second after a later level loads.
    engine->Layout();
    EXPECT_FALSE(game->gameOperation->isEnable);
    Frames(30);
    EXPECT_TRUE(game->gameOperation->isEnable);
}

// Passing level 5 stores 6, a number with no level behind it, and this is what sends the
// next-level button to the closing panel instead of a new picture.
TEST_F(MirrapixTest, PassingTheLastLevelLeadsToTheAllPassedPanel) {
    Open(5);
    Tap(Difference()->ScreenRect().Center());
    EXPECT_EQ(Stored(), 6);
    EXPECT_EQ(analytics->Count("mirrapix_level_5"), 1);
    TapNode(window->FindDescendant("OnBtnBG"));
    TapNode(window->FindDescendant("OnNextLevelBtn"));
    Frames(2);
    EXPECT_TRUE(Shown("passAllPanel"));
    EXPECT_TRUE(ShownOnPassAll("heading"));
    EXPECT_TRUE(ShownOnPassAll("message"));
    EXPECT_FALSE(ShownOnPassAll("unavailableMessage"));
    EXPECT_FALSE(Shown("detailPanel"));
    EXPECT_EQ(analytics->Count("mirrapix_show_all_pass"), 1);
    EXPECT_EQ(Text("levelText"), "");
    EXPECT_EQ(Text("hintText"), "");
    EXPECT_FALSE(game->gameOperation->isEnable);
    // Forty frames outlast the half second after which a loaded level accepts taps again; here no
    // level was loaded, so input has to stay off.
    Frames(40);
    EXPECT_FALSE(game->gameOperation->isEnable);
    // Sent straight to the handler, so it is the handler itself that must ignore the touch, not a
    // panel lying over the area.
    TouchUp(window->FindDescendant("gameArea")->ScreenRect().Center());
    EXPECT_EQ(ShownCrosses(), 0);
}

TEST_F(MirrapixTest, ClosingKeepsTheLevelAndReopeningStartsItAgain) {
    Open(3);
    Miss();
    Close();
    EXPECT_EQ(Game::Instance, nullptr);
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_EQ(main->FindDescendant("UIInGameTop"), nullptr);  // the overlay went with the window
    EXPECT_EQ(Stored(), 3);
    Reopen();
    EXPECT_EQ(Text("levelText"), "Level 3");
    EXPECT_EQ(LevelManager::Instance().LevelObject()->Name(), "3");
    // Closed on the detail panel, the window reopens on the next level.
    Tap(Difference()->ScreenRect().Center());
    TapNode(window->FindDescendant("OnBtnBG"));
    Close();
    Reopen();
    EXPECT_EQ(Text("levelText"), "Level 4");
    EXPECT_FALSE(Shown("detailPanel"));
    EXPECT_EQ(Text("hintText"), "Find difference place between 2 images");
}

TEST_F(MirrapixTest, AMissingLevelTemplateEndsTheGameOnTheAllPassedPanel) {
    TempFolder assets;
    // The test deletes a template, so it works on a copy of the assets and leaves the build's own
    // folder whole for the other tests.
    std::filesystem::copy(SITTER_BUILD_ASSETS, assets.path, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.path / "MiniGameMirrapix/Level/2.json");
    platform::Resources::SetRoot(assets.path);
    // A template loaded by an earlier test could otherwise still be served from the cache, and the
    // deleted one would not be missed.
    platform::Templates::ClearCache();
    Open(2);
    // Keeps just the lines about this level's template, so the count below says that its absence
    // is reported once.
    errors.erase(std::remove_if(errors.begin(), errors.end(),
                                [](const std::string& e) { return e.find("Level/2") == std::string::npos; }),
                 errors.end());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Shown("passAllPanel"));
    // A plain note, not the congratulations of a game played to its end.
    EXPECT_FALSE(ShownOnPassAll("heading"));
    EXPECT_FALSE(ShownOnPassAll("message"));
    EXPECT_FALSE(ShownOnPassAll("trophy"));
    EXPECT_TRUE(ShownOnPassAll("unavailableMessage"));
    EXPECT_EQ(Text("unavailableHeading"), "No more pictures for now");
    // The game wasn't played to its end, so no all-passed event is sent, and the stored 2 is left
    // alone: the next start tries the same level again.
    EXPECT_EQ(analytics->Count("mirrapix_show_all_pass"), 0);
    EXPECT_EQ(Text("hintText"), "");
    EXPECT_EQ(Stored(), 2);
}

class LevelDetailTest : public MirrapixTest {
protected:
    void SetUp() override {
        MirrapixTest::SetUp();
        // The shipped assets with two test levels: 7 has three pictures, 8 has no note.
        platform::Resources::SetRoot(std::filesystem::path(SITTER_BUILD_ASSETS).parent_path() / "tests" /
                                     "assets_mirrapix_levels");
        platform::Templates::ClearCache();
        // Comes after the change of root and the cleared cache, so that the window is built from
        // the test assets.
        Open();
        detail = game->uiLevelDetail;
        picture = detail->image;
    }
    UILevelDetail* detail = nullptr;
    platform::Image* picture = nullptr;
};

TEST_F(LevelDetailTest, ALevelWithoutTwoPicturesShowsNoneAndALevelWithoutANoteKeepsTheLastOne) {
    detail->SetLevel(1);
    const std::string note = *platform::Resources::LoadText("MiniGameMirrapix/Prompt/1");
    EXPECT_EQ(detail->prompt->text, note);
    EXPECT_TRUE(picture->GetNode()->ActiveSelf());
    // Level 1 has filled both slots and the note before. The panel wants exactly two pictures, so
    // three empty both slots and hide the image rather than show the first two.
    detail->SetLevel(7);  // three pictures
    EXPECT_TRUE(detail->textures[0].empty());
    EXPECT_TRUE(detail->textures[1].empty());
    EXPECT_FALSE(picture->GetNode()->ActiveSelf());
    // Switching between two empty slots must not bring the hidden image back.
    detail->OnSwitchImage();
    EXPECT_FALSE(picture->GetNode()->ActiveSelf());
    EXPECT_EQ(detail->prompt->text, note);
    // A proper pair after the refused one shows the image again and starts at the first picture;
    // the text is still level 1's, kept through both calls.
    detail->SetLevel(8);  // two pictures (a hidden third is skipped), no note
    EXPECT_EQ(detail->textures[0], "MiniGameMirrapix/Level2_A/picture");
    EXPECT_EQ(detail->textures[1], "MiniGameMirrapix/Level2_B/picture");
    EXPECT_TRUE(picture->GetNode()->ActiveSelf());
    EXPECT_EQ(picture->sprite, detail->textures[0]);
    EXPECT_EQ(detail->curIndex, 0);
    EXPECT_EQ(picture->GetNode()->Layout()->sizeDelta.x, 320);
    EXPECT_EQ(picture->GetNode()->Layout()->sizeDelta.y, 240);
    EXPECT_EQ(detail->prompt->text, note);
}

}  // namespace
