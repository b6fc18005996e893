#include "minigames/freecell/UIMiniGameFreeCell.h"

#include "desk/DesktopPanel.h"
#include "foundation/UICommonConfirmCancle.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/services/Links.h"
#include "platform/services/Network.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Label.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsServiceInit.h"
#include "services/CommonAds.h"
#include "support/DesktopFixture.h"
#include "tests/minigames/freecell/FakeAdsSdk.h"
#include "tests/minigames/freecell/FreeCellFixture.h"
#include "tests/services/RecordingAnalytics.h"

namespace FreeCellTest {
namespace {

class Recorder final : public platform::UrlOpener {
public:
    explicit Recorder(std::vector<std::string>& opened) : opened(opened) {}
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string>& opened;
};

// The desktop of a finished tutorial with the FreeCell window opened from its icon, on a fake ad network.
class FreeCellWindowTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        auto rec = std::make_unique<RecordingAnalytics>();
        analytics = rec.get();
        AnalyticsServiceInit::SetService(std::move(rec));
        AnalyticsServiceInit::Init();
        // The ads begin and end with the context the fixture stands in for the entry object with.
        auto fake = std::make_unique<FakeAdsSdk>();
        sdk = fake.get();
        context->Advertising().SetSdk(std::move(fake));
        context->Advertising().Init();
        platform::Links::SetOpener(std::make_unique<Recorder>(opened));
    }
    void TearDown() override {
        platform::Links::SetOpener(nullptr);
        platform::Network::SetOverride(std::nullopt);
        DesktopFixture::TearDown();
        AnalyticsBase::ResetForTests();
    }
    void Open(bool lan = true) {
        platform::Network::SetOverride(lan);
        Launch({{"Version", "2.34"}});
        ASSERT_TRUE(FTUEManager::Instance().AllFinished());
        TapNode(Icon("OnBtnMiniGameFreeCell"));
        Frames(2);
        window = main->FindDescendant("UIMiniGameFreeCell")->GetComponent<UIMiniGameFreeCell>();
        ASSERT_NE(window, nullptr);
        game = window->game;
        ASSERT_NE(game, nullptr);
    }
    Card* C(const std::string& name) const {
        for (Cell* cell : game->AllCells())
            for (Card* card : cell->cardStack)
                if (card->Name() == name) return card;
        return nullptr;
    }
    platform::Node* Find(const std::string& name) const { return window->GetNode()->FindDescendant(name); }
    bool Shown(const std::string& name) const { return Find(name)->ActiveInHierarchy(); }
    void Press(const std::string& name) { TapNode(Find(name)); }
    int Events(const std::string& name) const { return analytics->Count(name); }
    // Presses auto `n` times (each press counts as a move, whether or not a card moves).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Press("OnBtnAuto");
    }
    std::vector<std::string> Deal() const {
        std::vector<std::string> out;
        for (Cell* c : game->AllCells())
            for (Card* card : c->cardStack) out.push_back(card->Name());
        return out;
    }
    bool ExtraCellsShown() const {
        return game->cellFrees[4]->GetNode()->ActiveInHierarchy() &&
               game->cellFrees[5]->GetNode()->ActiveInHierarchy();
    }
    UICommonConfirmCancle* Dialog() const {
        auto dialogs = main->GetComponentsInChildren<UICommonConfirmCancle>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    RecordingAnalytics* analytics = nullptr;
    FakeAdsSdk* sdk = nullptr;
    std::vector<std::string> opened;
    UIMiniGameFreeCell* window = nullptr;
    Game* game = nullptr;
};

TEST_F(FreeCellWindowTest, TheIconOpensTheWindowAsTheCurrentMiniGame) {
    Open();
    EXPECT_EQ(window->GetNode()->Parent(), DesktopPanel::Instance->GetNode());
    EXPECT_EQ(MiniGameManager::Instance().Current(), window);
    EXPECT_EQ(window->Type(), EMiniGame::FreeCell);
    EXPECT_EQ(int(window->Type()), 4);
    EXPECT_FALSE(desktop->buttonEnable);
    EXPECT_TRUE(Shown("OnBtnReset"));
    EXPECT_TRUE(Shown("OnBtnAuto"));
    EXPECT_FALSE(Shown("restartBtn"));
    EXPECT_FALSE(Shown("netLoadingArea"));
    EXPECT_TRUE(Shown("OnBtnFreeCellAD"));
    EXPECT_FALSE(ExtraCellsShown());
    EXPECT_EQ(Deal().size(), 52u);
    EXPECT_EQ(window->step, 0);
}

struct NetworkCase {
    bool lan;
    int preloads;
};
class FreeCellPreloadTest : public FreeCellWindowTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(FreeCellPreloadTest, ARewardedAdIsPreloadedOnlyOnALocalNetwork) {
    Open(GetParam().lan);
    EXPECT_EQ(sdk->rewardedLoads, GetParam().preloads);
    EXPECT_EQ(Events("ads_load_rewarded"), GetParam().preloads);
    // The offer loads one on demand either way, with the loading indicator up until the load answers.
    Press("OnBtnFreeCellAD");
    Frames(2);
    EXPECT_TRUE(Shown("netLoadingArea"));
    EXPECT_EQ(sdk->rewardedLoads, 1);
    sdk->AnswerRewarded(true);
    Frames(65);
    EXPECT_FALSE(Shown("netLoadingArea"));
    EXPECT_EQ(sdk->rewardedShows, 1);
    sdk->Earn();
    Frames(1);
    EXPECT_TRUE(ExtraCellsShown());
}

INSTANTIATE_TEST_SUITE_P(Networks, FreeCellPreloadTest,
                         ::testing::Values(NetworkCase{true, 1}, NetworkCase{false, 0}),
                         [](const auto& info) { return info.param.lan ? "Lan" : "Mobile"; });

struct StepCase {
    int steps;
    const char* end;  // how the deal ends: "reset" or "exit"
    bool interstitial;
};
class FreeCellEndOfDealTest : public FreeCellWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FreeCellEndOfDealTest, MoreThanFourMovesEarnAnInterstitial) {
    const StepCase& c = GetParam();
    Open();
    Steps(c.steps);
    EXPECT_EQ(window->step, c.steps);
    // The first move of the deal preloads the interstitial and reports the new game, once.
    EXPECT_EQ(sdk->interstitialLoads, c.steps > 0 ? 1 : 0);
    EXPECT_EQ(Events("minigame_startnew_freecell"), c.steps > 0 ? 1 : 0);
    Frames(2);
    if (std::string(c.end) == "reset") {
        Press("OnBtnReset");
        EXPECT_EQ(window->step, 0);
        Steps(1);
        EXPECT_EQ(window->step, 1) << "the next deal counts from 0";
        EXPECT_EQ(Events("minigame_startnew_freecell"), c.steps > 0 ? 2 : 1);
    } else {
        window->Exit();
        Frames(2);
        EXPECT_EQ(Events("minigame_exit_freecell"), 1);
    }
    EXPECT_EQ(sdk->interstitialShows, c.interstitial ? 1 : 0);
    // No interstitial of this window is reported.
    for (auto& e : analytics->events) EXPECT_EQ(e.rfind("ads_interstitial_", 0), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(Steps, FreeCellEndOfDealTest,
                         ::testing::Values(StepCase{0, "reset", false}, StepCase{4, "reset", false},
                                           StepCase{5, "reset", true}, StepCase{4, "exit", false},
                                           StepCase{5, "exit", true}),
                         [](const auto& info) {
                             return std::string(info.param.end) + std::to_string(info.param.steps);
                         });

// The win's interstitial comes once the cards flying home have landed; the won deal keeps only the
// restart button, and the restart shows no second ad.
TEST_F(FreeCellWindowTest, AWinShowsAnInterstitialOnceTheCardsLandAndTheRestartNone) {
    Open();
    game->Reset(Sorted());
    Press("OnBtnAuto");
    EXPECT_TRUE(Game::finish);
    EXPECT_EQ(window->step, 0);
    EXPECT_FALSE(Shown("OnBtnReset"));
    EXPECT_FALSE(Shown("OnBtnAuto"));
    EXPECT_FALSE(Shown("Rules"));
    EXPECT_FALSE(Shown("OnBtnFreeCellAD"));
    EXPECT_TRUE(Shown("restartBtn"));
    int framesToLand = 0;
    while (game->CardsSliding() && framesToLand < 600) {
        EXPECT_EQ(sdk->interstitialShows, 0) << "frame " << framesToLand;
        Frames(1);
        ++framesToLand;
    }
    // 52 cards, each leaving a little after the one before.
    EXPECT_GT(framesToLand, 60);
    Frames(2);
    EXPECT_EQ(sdk->interstitialShows, 1);
    Frames(60);
    Press("OnBtnRestart");
    EXPECT_FALSE(Game::finish);
    EXPECT_EQ(sdk->interstitialShows, 1);
    EXPECT_TRUE(Shown("OnBtnReset"));
    EXPECT_TRUE(Shown("OnBtnAuto"));
    EXPECT_TRUE(Shown("Rules"));
    EXPECT_TRUE(Shown("OnBtnFreeCellAD"));
    EXPECT_FALSE(Shown("restartBtn"));
    EXPECT_EQ(game->cellGoals[0]->cardStack.size(), 0u);
}

class FreeCellEarlyLeaveTest : public FreeCellWindowTest, public ::testing::WithParamInterface<const char*> {};

// Leaving a won deal before its cards have landed still shows the win's interstitial, once.
TEST_P(FreeCellEarlyLeaveTest, AWinLeftBeforeTheCardsLandStillShowsItsInterstitial) {
    const std::string leave = GetParam();
    Open();
    game->Reset(Sorted());
    Press("OnBtnAuto");
    ASSERT_TRUE(game->CardsSliding());
    EXPECT_EQ(sdk->interstitialShows, 0);
    if (leave == "restart")
        Press("OnBtnRestart");
    else
        window->Exit();
    EXPECT_EQ(sdk->interstitialShows, 1);
    Frames(120);
    EXPECT_EQ(sdk->interstitialShows, 1);
}

INSTANTIATE_TEST_SUITE_P(Leaving, FreeCellEarlyLeaveTest, ::testing::Values("restart", "exit"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(FreeCellWindowTest, AnExtraCellGrantedByAnAdGoesAtTheNextDeal) {
    Open();
    sdk->AnswerRewarded(true);  // the preload
    Frames(1);
    Press("OnBtnFreeCellAD");
    ASSERT_EQ(sdk->rewardedShows, 1) << "a ready ad shows at once";
    EXPECT_FALSE(Shown("netLoadingArea"));
    EXPECT_FALSE(ExtraCellsShown());
    sdk->Earn();
    Frames(1);
    EXPECT_TRUE(ExtraCellsShown());
    EXPECT_FALSE(Shown("OnBtnFreeCellAD"));
    // A card parked in an extra cell goes with the deal.
    Card* top = game->cellTables[0]->Top();
    top->OnTouch();
    game->cellFrees[5]->OnTouch();
    ASSERT_EQ(top->cell, game->cellFrees[5]);
    Press("OnBtnReset");
    Frames(1);
    EXPECT_FALSE(ExtraCellsShown());
    EXPECT_TRUE(Shown("OnBtnFreeCellAD"));
    EXPECT_TRUE(game->cellFrees[5]->cardStack.empty());
    EXPECT_EQ(Deal().size(), 52u);
}

TEST_F(FreeCellWindowTest, AFailedOrUnwatchedAdChangesNothing) {
    Open(false);
    // No fill: the routine ends with a failure.
    Press("OnBtnFreeCellAD");
    Frames(2);
    ASSERT_TRUE(Shown("netLoadingArea"));
    sdk->AnswerRewarded(false);
    Frames(65);
    EXPECT_FALSE(Shown("netLoadingArea"));
    EXPECT_FALSE(ExtraCellsShown());
    EXPECT_TRUE(Shown("OnBtnFreeCellAD"));
    // Shown but closed before the reward: no call at all.
    Press("OnBtnFreeCellAD");
    sdk->AnswerRewarded(true);
    Frames(65);
    EXPECT_EQ(sdk->rewardedShows, 1);
    sdk->earn = nullptr;
    Frames(5);
    EXPECT_FALSE(ExtraCellsShown());
    EXPECT_TRUE(Shown("OnBtnFreeCellAD"));
    EXPECT_FALSE(Shown("netLoadingArea"));
}

TEST_F(FreeCellWindowTest, CancellingTheQuitQuestionGoesOnWithTheSameDeal) {
    Open();
    Steps(3);
    auto deal = Deal();
    Press("OnClose");
    EXPECT_FALSE(window->GetNode()->ActiveSelf());
    UICommonConfirmCancle* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->Text(), "Free Cell");
    EXPECT_EQ(dialog->message->Text(), "Do you really want to quit?");
    TapNode(dialog->GetNode()->FindDescendant("OnCancle"));
    Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(window->GetNode()->ActiveSelf());
    EXPECT_EQ(Deal(), deal);
    EXPECT_EQ(window->step, 3);
    EXPECT_EQ(MiniGameManager::Instance().Current(), window);
}

TEST_F(FreeCellWindowTest, ConfirmingTheQuitLeavesTheGame) {
    Open();
    Press("OnClose");
    ASSERT_NE(Dialog(), nullptr);
    TapNode(Dialog()->GetNode()->FindDescendant("OnConfirm"));
    Frames(2);
    EXPECT_EQ(main->FindDescendant("UIMiniGameFreeCell"), nullptr);
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_EQ(Events("minigame_exit_freecell"), 1);
    EXPECT_EQ(Game::Instance, nullptr);
}

TEST_F(FreeCellWindowTest, ClosedFromOutsideWithTheQuestionOpenLeavesNoDialogBehind) {
    Open();
    Press("OnClose");
    ASSERT_NE(Dialog(), nullptr);
    MiniGameManager::Instance().ExitCurrentMiniGame();
    Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(main->FindDescendant("UIMiniGameFreeCell"), nullptr);
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_EQ(Events("minigame_exit_freecell"), 1);
}

TEST_F(FreeCellWindowTest, DestroyedWithoutItsExitTheManagerForgetsIt) {
    Open();
    window->GetNode()->Destroy();
    Frames(2);
    EXPECT_EQ(MiniGameManager::Instance().Current(), nullptr);
    EXPECT_TRUE(desktop->buttonEnable);
    Frames(2);  // no tick reaches the freed window
}

TEST_F(FreeCellWindowTest, TheRulesButtonOpensTheRulesPage) {
    Open();
    Press("Rules");
    EXPECT_EQ(opened, std::vector<std::string>{"https://en.wikipedia.org/wiki/FreeCell"});
}

TEST_F(FreeCellWindowTest, AutoDropsTheSelectionBeforeMovingCards) {
    Open();
    game->Reset(Columns({{{"Heart13", "Club01"}, {}, {}, {}, {}, {}, {}, {}}}));
    C("Club01")->OnTouch();
    ASSERT_NE(Game::selectedCard.Get(), nullptr);
    Press("OnBtnAuto");
    EXPECT_EQ(Game::selectedCard.Get(), nullptr);
    EXPECT_EQ(C("Club01")->cell, game->cellGoals[0]);
    EXPECT_EQ(C("Club01")->Tint(), Game::NormalTint);
}

// Fingers on the rendered table: taps anywhere on it (cards, the felt between them, empty slots), taps
// while cards still slide, double taps in one frame, a second finger during a press, presses dragged
// off. The rules stay whole after every frame.
TEST_F(FreeCellWindowTest, RandomFingersOnTheTableKeepThePackWhole) {
    Open();
    engine->Layout();
    // The table left of the extra cells' offer, whose ad would cover the window while it loads.
    platform::Rect area = Find("table")->ScreenRect();
    area.w = Find("OnBtnFreeCellAD")->ScreenRect().x - area.x;
    platform::Random rng(77);
    auto at = [&] {
        return platform::Vec2{area.x + rng.Range(0.f, area.w), area.y + rng.Range(0.f, area.h * 0.6f)};
    };
    using Type = platform::PointerEvent::Type;
    auto push = [&](Type type, platform::Vec2 p, int finger = 0) {
        engine->Input().Push({type, p, finger, true});
    };
    int moved = 0;
    for (int i = 0; i < 1500; ++i) {
        auto before = Deal();
        platform::Vec2 p = at();
        auto legal = LegalMoves(*game);
        if (rng.Range(0, 3) == 0 && !legal.empty()) {  // a move the rules allow, by two taps
            LegalMove m = legal[rng.Range(0, int(legal.size()))];
            Game::ClearSelection();
            platform::Vec2 a = m.card->TouchPoint(), b = m.onto ? m.onto->TouchPoint() : m.into->TouchPoint();
            push(Type::Down, a), push(Type::Up, a);
            Frames(1);
            EXPECT_EQ(Game::selectedCard.Get(), m.card) << m.card->Name();
            push(Type::Down, b), push(Type::Up, b);
        } else
            switch (rng.Range(0, 6)) {
                case 0:  // a double tap in one frame
                    push(Type::Down, p), push(Type::Up, p), push(Type::Down, p), push(Type::Up, p);
                    break;
                case 1:  // a second finger lands and lifts during the press
                    push(Type::Down, p), push(Type::Down, at(), 1), push(Type::Up, at(), 1),
                        push(Type::Up, p);
                    break;
                case 2:  // dragged off the card before lifting
                    push(Type::Down, p), push(Type::Move, at()), push(Type::Up, at());
                    break;
                case 3:  // lost focus during the press
                    push(Type::Down, p), push(Type::Cancel, p);
                    break;
                default:
                    push(Type::Down, p), push(Type::Up, p);
            }
        Frames(rng.Range(0, 3) == 0 ? 12 : 1);  // mostly while the last move still slides
        ExpectWholeTable(*game);
        ASSERT_EQ(game->CheckWhole(), "");
        if (HasFatalFailure()) return;
        moved += Deal() != before;
        if (Game::finish || i % 300 == 299) Press("OnBtnReset");
    }
    EXPECT_GT(moved, 300);
}

}  // namespace

TEST_F(FreeCellWindowTest, TheOfferOfExtraCellsLiesOverThemWhateverTheTablesScale) {
    // At 1280 x 720 the window floats at its own size; on a phone's desk it is maximised and the table
    // scales to its felt, and the offer follows the cells it stands for.
    struct Case {
        platform::Vec2 screen;
        float density;
        bool maximised;
    };
    for (Case c : {Case{{1280, 720}, 1, false}, Case{{2340, 1080}, 2.625f, true}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)));
        TearDown();
        SetUp();
        engine->SetScreen(c.screen);
        engine->SetDensity(c.density);
        Open();
        Frames(2);
        engine->Layout();
        const platform::Rect desk = main->FindDescendant("DesktopPanel")->ScreenRect();
        EXPECT_EQ(window->GetNode()->ScreenRect() == desk, c.maximised);
        const platform::Rect offer = Find("OnBtnFreeCellAD")->ScreenRect();
        platform::Camera* cam = platform::Camera::Main();
        ASSERT_NE(cam, nullptr);
        for (int i : {4, 5}) {
            const platform::Vec3 at = platform::WorldTransform::Position(*game->cellFrees[size_t(i)]->GetNode());
            const platform::Vec2 p = platform::Camera::ScreenToPixel(cam->WorldToScreen({at.x, at.y}, c.screen), c.screen);
            EXPECT_TRUE(offer.Contains(p)) << "cell " << i << " at " << p.x << ", " << p.y;
        }
    }
}

}  // namespace
