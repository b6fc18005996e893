#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeDriver.h"

using namespace platform;

namespace {

// Records the app's pause notifications.
class PauseProbe : public Component {
public:
    explicit PauseProbe(std::vector<bool>* calls) : calls_(calls) {}

protected:
    void OnApplicationPause(bool paused) override { calls_->push_back(paused); }

private:
    std::vector<bool>* calls_;
};

// The app's background and foreground as the operating system reports them through SDL (on Android:
// the activity's onPause and onResume), taken from SDL's event queue the way the window's loop takes them.
class LifecycleEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        TTF_Init();
        std::string error;
        window = SdlWindow::Open("Lifecycle", {320, 200}, "software", error);
        ASSERT_NE(window, nullptr) << error;
        NewNode("probe")->AddComponent<PauseProbe>(&calls);
        loop = std::make_unique<MainLoop>(*engine, driver);
        loop->Iterate();  // the first frame: the app is told once that it is in the foreground
        calls.clear();
    }
    void TearDown() override {
        loop.reset();
        window.reset();
        EngineFixture::TearDown();
        TTF_Quit();
        SDL_Quit();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    }
    // Queues the events in SDL and hands over everything SDL then has.
    void Deliver(const std::vector<Uint32>& types) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (Uint32 type : types) {
            SDL_Event e{};
            e.type = type;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) ASSERT_TRUE(DeliverSdlEvent(*loop, *window, e));
    }

    FakeDriver driver{false};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<MainLoop> loop;
    std::vector<bool> calls;
};

TEST_F(LifecycleEventsTest, TheAppPausesWhenItLeavesTheForegroundAndResumesOnlyOnceItIsBack) {
    struct Case {
        const char* what;
        std::vector<Uint32> events;
        bool paused;
        std::vector<bool> told;
    };
    const Case cases[] = {
        {"about to go", {SDL_APP_WILLENTERBACKGROUND}, true, {true}},
        {"gone", {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, true, {true}},
        {"coming back", {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND},
         true, {true}},
        {"back",
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         false,
         {true, false}},
        {"back in front without having left", {SDL_APP_DIDENTERFOREGROUND}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.events);
        EXPECT_EQ(loop->Paused(), c.paused);
        EXPECT_EQ(calls, c.told);
        // Back to the foreground for the next case.
        Deliver({SDL_APP_DIDENTERFOREGROUND});
        calls.clear();
    }
}

// In the background no frame runs; the first frame back does not count the time away as a step.
TEST_F(LifecycleEventsTest, NoFrameRunsInTheBackgroundAndTheTimeAwayIsNoStep) {
    const uint64_t before = loop->FramesRun();
    Deliver({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
    for (int i = 0; i < 3; ++i) loop->Iterate();
    EXPECT_EQ(loop->FramesRun(), before);
    driver.now += 600;
    Deliver({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
    const double timeBefore = engine->GetTime().time;
    loop->Iterate();
    EXPECT_EQ(loop->FramesRun(), before + 1);
    EXPECT_LT(engine->GetTime().time - timeBefore, 0.2f);
}

}  // namespace
