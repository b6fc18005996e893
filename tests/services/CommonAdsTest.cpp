/*
 * These tests drive the interstitial and rewarded ads through a local network whose delays, fill
 * and countdown each test chooses. An ad is loaded after the network's init, held until it is
 * shown, and then opens a screen that the tests find in the node tree and close with a tap. Time
 * passes only through frames at 60 a second, so even a wait of a minute takes no real minute.
 * Analytics events and log lines serve as evidence of what the ads did.
 */
#include "services/CommonAds.h"

#include <memory>
#include <optional>

#include "foundation/CoroutineManager.h"
#include "foundation/RoutineHost.h"
#include "platform/services/LocalAdScreen.h"
#include "platform/services/LocalAdsSdk.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsServiceInit.h"
#include "tests/services/RecordingAnalytics.h"
#include "tests/support/EngineFixture.h"

namespace {

using Network = platform::LocalAdsSdk::Network;

// Analytics is set up before the ads, because loading and refusing to show send events. The ads
// singleton is renewed for each test and dropped before the engine goes.
class CommonAdsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CoroutineManager::Instance().Initialize();
        auto rec = std::make_unique<RecordingAnalytics>();
        analytics = rec.get();
        AnalyticsServiceInit::SetService(std::move(rec));
        AnalyticsServiceInit::Init();
        CommonAds::ResetInstanceForTests();
        host = NewNode("Screen")->AddComponent<RoutineHost>();
    }
    void TearDown() override {
        CommonAds::ResetInstanceForTests();
        AnalyticsBase::ResetForTests();
        EngineFixture::TearDown();
    }
    CommonAds& Ads() { return CommonAds::Singleton(); }
    // Starts the ads on a local network with these answers.
    void InitAds(Network network) {
        // The network must be in place before Init, which starts it.
        Ads().SetSdk(std::make_unique<platform::LocalAdsSdk>(network));
        Ads().Init();
    }
    // The four values are the seconds until init succeeds, the seconds a load takes, the chance
    // that a load is filled, and the seconds of a rewarded ad's countdown. Here init and loads
    // have no delay, and loads succeed.
    static Network Instant() { return {0, 0, 1, 5}; }
    double Now() const { return engine->GetTime().time; }
    // Adding a half rounds to the nearest frame, so that a product just under a whole number
    // doesn't lose one: 1.5 s gives 90 frames.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    platform::LocalAdScreen* Screen() {
        auto screens = Root().GetComponentsInChildren<platform::LocalAdScreen>();
        return screens.empty() ? nullptr : screens.back();
    }
    // The layout must be up to date before the button's rectangle is read, or the tap could miss.
    // A failed assertion here leaves only this helper, not the test that called it.
    void PressClose() {
        ASSERT_NE(Screen(), nullptr);
        engine->Layout();
        Tap(Screen()->GetNode()->FindDescendant("OnClose")->ScreenRect().Center());
    }
    bool Logged(const std::vector<std::string>& lines, const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int CountInfo(const std::string& line) const { return int(std::count(infos.begin(), infos.end(), line)); }

    // Owned by AnalyticsServiceInit; this pointer is only for reading the record.
    RecordingAnalytics* analytics = nullptr;
    RoutineHost* host = nullptr;
};

TEST_F(CommonAdsTest, InitLogsStartAndSuccessAndReadiesBothKinds) {
    InitAds({1.5, 0, 1, 5});
    EXPECT_TRUE(Logged(infos, "ads init start"));
    EXPECT_FALSE(Ads().Interstitial.isInit);
    Seconds(1.6);
    EXPECT_TRUE(Logged(infos, "ads init success"));
    EXPECT_TRUE(Ads().Interstitial.isInit);
    EXPECT_TRUE(Ads().Rewarded.isInit);
    auto* sdk = dynamic_cast<platform::LocalAdsSdk*>(Ads().Sdk());
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->CallbacksOnMainThread());
}

TEST_F(CommonAdsTest, ShowWithIntervalOneShowsOnEverySecondCall) {
    InitAds(Instant());
    Frames(2);
    // An interval of 1 means one refused call before each shown ad. A refused call keeps the ad,
    // so the Load before the next call does nothing; after a shown ad it fetches a new one.
    const bool expected[] = {false, true, false, true};
    for (int call = 0; call < 4; ++call) {
        Ads().Interstitial.Load("unit");
        Frames(2);
        ASSERT_TRUE(Ads().Interstitial.CanShow()) << "call " << call + 1;
        int intervalEvents = analytics->Count("ads_interstitial_interval");
        EXPECT_EQ(Ads().Interstitial.ShowWithInterval(1), expected[call]) << "call " << call + 1;
        // A refusal sends one interval event, and a shown ad sends none.
        EXPECT_EQ(analytics->Count("ads_interstitial_interval") - intervalEvents, expected[call] ? 0 : 1);
    }
    EXPECT_EQ(CountInfo("show interstitial ad"), 2);
}

TEST_F(CommonAdsTest, InterstitialLoadedBeforeInitArrivesWithinTwoSecondsOfInit) {
    InitAds({5, 0, 1, 5});
    // Init takes 5 s here, yet the load is accepted: it is marked as under way and its event is
    // sent at once, while the ad itself has to wait for init.
    Ads().Interstitial.Load("unit-a");
    EXPECT_TRUE(Ads().Interstitial.isInterstitialAdLoading);
    EXPECT_EQ(analytics->Count("ads_load_interstitial"), 1);
    std::optional<double> initAt, loadedAt;
    // The limit of 20 s ends the loop if no ad ever comes. Init is looked at before the ad, so
    // both may be seen in the same frame.
    for (int i = 0; i < 60 * 20 && !loadedAt; ++i) {
        Frames();
        if (!initAt && Ads().Interstitial.isInit) initAt = Now();
        if (Ads().Interstitial.interstitialAd) loadedAt = Now();
    }
    ASSERT_TRUE(initAt && loadedAt);
    EXPECT_GE(*loadedAt, *initAt);
    EXPECT_LE(*loadedAt - *initAt, 2.0 + 0.1);
    EXPECT_FALSE(Ads().Interstitial.isInterstitialAdLoading);
    EXPECT_TRUE(Logged(infos, "load interstitial ad start unit-a"));
    EXPECT_TRUE(Logged(infos, "load interstitial ad success unit-a"));
}

TEST_F(CommonAdsTest, LoadWhileHeldOrLoadingDoesNothing) {
    InitAds({0, 1, 1, 5});
    Frames(2);
    Ads().Interstitial.Load("unit");
    Ads().Interstitial.Load("unit");  // under way
    Seconds(1.5);
    ASSERT_TRUE(Ads().Interstitial.interstitialAd);
    Ads().Interstitial.Load("unit");  // held
    // Long enough for a wrongly started second load, which takes 1 s, to finish and show in the
    // counts.
    Seconds(1.5);
    EXPECT_EQ(analytics->Count("ads_load_interstitial"), 1);
    EXPECT_EQ(CountInfo("load interstitial ad start unit"), 1);
}

TEST_F(CommonAdsTest, ShownInterstitialIsKeptUntilTheNextLoadAndOpensTheAdScreen) {
    InitAds(Instant());
    Frames(2);
    Ads().Interstitial.Load("unit");
    Frames(2);
    EXPECT_TRUE(Ads().Interstitial.Show());
    // Show moves the ad from the held slot to the shown one. The held slot is then empty, so a
    // second Show fails and a new Load is allowed.
    EXPECT_FALSE(Ads().Interstitial.interstitialAd);
    EXPECT_TRUE(Ads().Interstitial.interstitialAdShowed);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Ads().Interstitial.Show());  // nothing unshown is held
    Ads().Interstitial.Load("unit");
    // Load lets go of the shown ad even while its screen is open, and the screen can still be
    // closed afterwards.
    EXPECT_FALSE(Ads().Interstitial.interstitialAdShowed);
    PressClose();
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(CommonAdsTest, FailedLoadsAreLoggedAndTheNextLoadRetries) {
    InitAds({0, 0, 0, 5});
    Frames(2);
    Ads().Interstitial.Load("unit");
    Frames(2);
    EXPECT_FALSE(Ads().Interstitial.interstitialAd);
    EXPECT_FALSE(Ads().Interstitial.isInterstitialAdLoading);
    EXPECT_TRUE(Logged(errors, std::string("interstitial ad failed to load an ad with error : ") +
                                   platform::LocalAdsSdk::kNoFill));
    EXPECT_FALSE(Ads().Interstitial.Show());
    // An interval of 0 refuses nothing by itself, so the false comes from having no ad.
    EXPECT_FALSE(Ads().Interstitial.ShowWithInterval(0));
    Ads().Interstitial.Load("unit");
    // The failure cleared the loading flag, otherwise this second load would have been ignored.
    EXPECT_EQ(analytics->Count("ads_load_interstitial"), 2);
}

// Unlike an interstitial, a rewarded ad asked for before init isn't queued: the call leaves no
// flag and no log line.
TEST_F(CommonAdsTest, RewardedLoadBeforeInitIsRefused) {
    InitAds({5, 0, 1, 5});
    Ads().Rewarded.Load("r");
    EXPECT_FALSE(Ads().Rewarded.isRewardedAdLoading);
    EXPECT_FALSE(Logged(infos, "Loading the rewarded ad."));
}

// Runs LoadAndShow on a screen's host and records when and how it finished.
struct Finish {
    // Empty until the callback comes, which keeps "not finished" apart from "finished with false".
    std::optional<bool> result;
    double at = -1;
    int calls = 0;
};

TEST_F(CommonAdsTest, LoadAndShowGivesUpAfterSixtySecondsWhenTheNetworkNeverAnswers) {
    // A load time of 10000 s stands for a network that never answers within the test.
    InitAds({0, 10000, 1, 5});
    Frames(2);
    Finish f;
    host->StartRoutine(
        Ads().Rewarded.LoadAndShow("r", [&](bool ok) { f.result = ok, f.at = Now(), ++f.calls; }));
    double start = Now();
    // The two waits put the checks at 59.5 s and 61 s, on either side of the limit.
    Seconds(59.5);
    EXPECT_FALSE(f.result);
    Seconds(1.5);
    ASSERT_TRUE(f.result);
    EXPECT_FALSE(*f.result);
    EXPECT_NEAR(f.at - start, 60, 0.1);
    EXPECT_EQ(f.calls, 1);
}

TEST_F(CommonAdsTest, LoadAndShowWithNoFillReportsFalseWhenTheLoadFails) {
    InitAds({0, 1, 0, 5});
    Frames(2);
    Finish f;
    host->StartRoutine(Ads().Rewarded.LoadAndShow("r", [&](bool ok) { f.result = ok, ++f.calls; }));
    // The load fails after 1 s, and the caller hears of it long before the limit of sixty seconds.
    Seconds(2.5);
    ASSERT_TRUE(f.result);
    EXPECT_FALSE(*f.result);
    EXPECT_TRUE(Logged(errors, std::string("Rewarded ad failed to load an ad with error : ") +
                                   platform::LocalAdsSdk::kNoFill));
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(CommonAdsTest, LoadAndShowWithAnAdHeldShowsAtOnceWithoutLoading) {
    InitAds({0, 1, 1, 5});
    Frames(2);
    Ads().Rewarded.Load("r");
    Seconds(1.5);
    ASSERT_TRUE(Ads().Rewarded.rewardedAd);
    Finish f;
    host->StartRoutine(Ads().Rewarded.LoadAndShow("r", [&](bool ok) { f.result = ok, ++f.calls; }));
    // No frame has run since StartRoutine, so the held ad is shown in the routine's first step.
    // The one loading line comes from the Load above.
    EXPECT_NE(Screen(), nullptr);
    EXPECT_FALSE(Ads().Rewarded.rewardedAd);
    EXPECT_EQ(CountInfo("Loading the rewarded ad."), 1);
}

TEST_F(CommonAdsTest, RewardComesOnlyWhenTheCountdownEndsAndTheNextShowLoadsAnew) {
    InitAds({0, 0, 1, 5});
    Frames(2);
    Finish f;
    host->StartRoutine(
        Ads().Rewarded.LoadAndShow("r", [&](bool ok) { f.result = ok, f.at = Now(), ++f.calls; }));
    Seconds(1.1);
    ASSERT_NE(Screen(), nullptr);
    // Read 1.1 s after the start and not at the moment the screen opened, hence the wide tolerance
    // on the 5 s countdown below.
    double shownAt = Now();
    EXPECT_FALSE(Ads().Rewarded.rewardedAd);
    Seconds(4.5);
    EXPECT_FALSE(f.result);
    Seconds(1);
    ASSERT_TRUE(f.result);
    EXPECT_TRUE(*f.result);
    EXPECT_NEAR(f.at - shownAt, 5, 1.1);
    EXPECT_TRUE(Screen()->Earned());
    PressClose();
    // Closing the screen after the reward doesn't call back a second time.
    EXPECT_EQ(f.calls, 1);
    EXPECT_FALSE(Ads().Rewarded.rewardedAd);

    host->StartRoutine(Ads().Rewarded.LoadAndShow("r", [](bool) {}));
    // The shown ad is used up, so this call has to start a second load.
    EXPECT_EQ(CountInfo("Loading the rewarded ad."), 2);
}

TEST_F(CommonAdsTest, RewardedAdClosedBeforeItsCountdownBringsNoCallback) {
    InitAds({0, 0, 1, 5});
    Frames(2);
    Ads().Rewarded.Load("r");
    Frames(2);
    int calls = 0;
    Ads().Rewarded.ShowLoaded([&](bool) { ++calls; });
    Seconds(2);
    PressClose();
    EXPECT_EQ(Screen(), nullptr);
    // Well past the 5 s countdown. A caller of ShowLoaded hears nothing, not even false, when the
    // player closes the ad early.
    Seconds(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(CommonAdsTest, ShowLoadedWithoutAnAdReportsFalseAtOnce) {
    InitAds(Instant());
    std::optional<bool> result;
    Ads().Rewarded.ShowLoaded([&](bool ok) { result = ok; });
    // The callback runs inside the call, with no frame in between.
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

TEST_F(CommonAdsTest, RequestsCarryTheBuildKeyword) {
    auto request = CommonAds::BuildRequest();
    ASSERT_EQ(request.keywords.size(), 1u);
    EXPECT_EQ(request.keywords[0], "game");
}

}  // namespace
