/*
 * Runs MainLoop against a fake driver whose clock moves only as the tests and the loop make it, so
 * hours pass without real waiting. Small components record what the scene sees (updates, steps,
 * game time), while the driver records the waits asked for and the pictures presented. The tests
 * compare the two sides in both modes: fixed frames, where each iteration runs a frame, and a
 * window, where the loop sleeps until a deadline or an event. The renderer has to be handed to the
 * engine before the loop is iterated.
 */
#include "platform/app/MainLoop.h"

#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeDriver.h"

using namespace platform;

namespace {

// Counts its frames, and its updates' steps.
class FrameCounter : public Component {
public:
    int updates = 0;
    // While true, the loop has to keep its full frame rate; while false, this component gives it
    // no reason to wake.
    bool ticking = false;
    std::vector<float> steps;
    bool NeedsTicks() const override { return ticking; }

protected:
    void Update() override {
        ++updates;
        steps.push_back(GetNode()->GetScene()->GetTime().deltaTime);
    }
};

class MainLoopTest : public EngineFixture {
protected:
    FrameCounter* Counter() { return NewNode("counter")->AddComponent<FrameCounter>(); }
};

// The step is 0.1 s, so 25 iterations make 2.5 s, both in game time and on the engine's UTC clock.
TEST_F(MainLoopTest, FixedFramesRunOneFrameOfTheFixedStepPerIterationAndDrawOnlyWhenAsked) {
    FakeDriver driver(true);
    engine->SetRenderer(&driver.renderer);
    FrameCounter* counter = Counter();
    MainLoop loop(*engine, driver);
    double start = engine->GetTime().time;
    auto clockStart = engine->GetClock().UtcNow();
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(loop.Iterate());
    EXPECT_EQ(loop.FramesRun(), 25u);
    EXPECT_EQ(counter->updates, 25);
    EXPECT_NEAR(engine->GetTime().time - start, 2.5, 1e-6);
    // Rounded to milliseconds, so that a tiny error in adding up the steps doesn't matter.
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(engine->GetClock().UtcNow() - clockStart).count(),
              2500);
    for (float s : counter->steps) EXPECT_FLOAT_EQ(s, 0.1f);
    // A fixed run presents nothing by itself; all 25 frames go by without a picture.
    EXPECT_EQ(driver.presents, 0);
    driver.quit = true;
    EXPECT_FALSE(loop.Iterate());
}

TEST_F(MainLoopTest, AWindowsLoopKeepsTheFrameRateWhileSomethingNeedsTicks) {
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    FrameCounter* counter = Counter();
    counter->ticking = true;
    MainLoop loop(*engine, driver);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(loop.Iterate());
    EXPECT_EQ(loop.FramesRun(), 30u);
    // The first frame runs without a wait, hence one wait fewer than frames. Each entry is a point
    // in time and not a duration: 1/60, 2/60 and so on, so errors don't add up from beat to beat.
    ASSERT_EQ(driver.waits.size(), 29u);
    for (size_t i = 0; i < driver.waits.size(); ++i) EXPECT_NEAR(driver.waits[i], (i + 1) / 60.0, 1e-9);
    // Starts at 1 because the first frame has no beat before it to measure from.
    for (size_t i = 1; i < counter->steps.size(); ++i) EXPECT_NEAR(counter->steps[i], 1 / 60.0, 1e-6);
    EXPECT_GE(driver.presents, 1);
    // An event that arrives between beats waits for the next one.
    driver.queued.push_back({PointerEvent::Type::Down, {10, 10}, 0, true});
    uint64_t frames = loop.FramesRun();
    // The clock stood at 29/60 after the 30 frames, so this is early in a beat. The next iteration
    // only takes the event in; the one after it waits until 30/60 and runs the frame that handles
    // it.
    driver.now += 0.001;
    EXPECT_TRUE(loop.Iterate());
    EXPECT_TRUE(engine->Input().Pending());
    EXPECT_EQ(loop.FramesRun(), frames);
    EXPECT_TRUE(loop.Iterate());
    EXPECT_FALSE(engine->Input().Pending());
    EXPECT_EQ(loop.FramesRun(), frames + 1);
    EXPECT_NEAR(driver.now, 30 / 60.0, 1e-9);
}

// What a still scene does: nothing until its routine's wait ends, then one frame (and one more to settle).
class Waiter : public Component {
public:
    bool done = false;
    double doneAt = 0;

protected:
    void Start() override { StartRoutine(Run()); }
    platform::Routine Run() {
        co_await platform::WaitSeconds(5);
        done = true;
        doneAt = GetNode()->GetScene()->GetTime().time;
    }
};

TEST_F(MainLoopTest, AStillSceneSleepsUntilTheNextDeadlineAndTheFrameAfterKeepsAnOrdinaryStep) {
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    Waiter* waiter = NewNode("waiter")->AddComponent<Waiter>();
    FrameCounter* counter = Counter();
    MainLoop loop(*engine, driver);
    double start = engine->GetTime().time;
    // The bound on the iterations makes a wait that never ends fail the test instead of hanging
    // it.
    for (int i = 0; i < 8 && !waiter->done; ++i) EXPECT_TRUE(loop.Iterate());
    ASSERT_TRUE(waiter->done);
    EXPECT_LE(loop.FramesRun(), 4u) << "frames run while nothing was due";
    EXPECT_NEAR(waiter->doneAt - start, 5, 1e-6);
    EXPECT_NEAR(driver.now, 5, 0.05);
    // Game time still moved on by the full 5 s, so the time slept reaches it without passing
    // through deltaTime.
    for (float step : counter->steps) EXPECT_LE(step, 0.1f) << "a frame after a sleep is an ordinary step";
    // Nothing is due any more: the loop waits for events alone; one wakes it at once.
    EXPECT_TRUE(loop.Iterate());
    // The first iteration may still run the frame that settles the scene; after the second the
    // loop has to be asleep.
    EXPECT_TRUE(loop.Iterate());
    EXPECT_EQ(driver.waits.back(), std::numeric_limits<double>::infinity());
    uint64_t frames = loop.FramesRun();
    driver.queued.push_back({PointerEvent::Type::Down, {10, 10}, 0, true});
    double before = driver.now;
    EXPECT_TRUE(loop.Iterate());
    EXPECT_EQ(loop.FramesRun(), frames + 1);
    // The event ends the wait without any time passing, unlike in the ticking scene, where it is
    // held for the next beat.
    EXPECT_EQ(driver.now, before);
    EXPECT_FALSE(engine->Input().Pending());
}

// A text that changes once a second, as a running time on screen does.
class SecondTicker : public Component {
public:
    int shown = 0;

protected:
    void Start() override { StartRoutine(Run()); }
    platform::Routine Run() {
        for (;;) {
            co_await platform::WaitSeconds(1);
            ++shown;
            // This asks for the redraw; the count alone wouldn't put a new picture on screen.
            MarkDirty();
        }
    }
};

TEST_F(MainLoopTest, AChangeOnceASecondCostsOneFrameASecond) {
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    SecondTicker* ticker = NewNode("ticker")->AddComponent<SecondTicker>();
    MainLoop loop(*engine, driver);
    while (driver.now < 2.5) ASSERT_TRUE(loop.Iterate());  // started and settled
    // The marks at 2.5 and 12.5 lie half a second from the nearest change, so a small drift can't
    // push one across. Ten seconds then hold exactly ten changes.
    const uint64_t frames = loop.FramesRun();
    const int shown = ticker->shown;
    const int presents = driver.presents;
    while (driver.now < 12.5) ASSERT_TRUE(loop.Iterate());
    EXPECT_EQ(ticker->shown - shown, 10);
    EXPECT_EQ(driver.presents - presents, 10) << "each change drawn";
    EXPECT_EQ(loop.FramesRun() - frames, 10u) << "a frame for each change, none after it";
}


// When the app goes to the background: the scene's game time then.
class PauseWatcher : public Component {
public:
    // Stays at -1 until a pause is heard; coming back doesn't overwrite it.
    double pausedAt = -1;

protected:
    void OnApplicationPause(bool paused) override {
        if (paused) pausedAt = GetNode()->GetScene()->GetTime().time;
    }
};

TEST_F(MainLoopTest, TheTimeSleptBeforeGoingToTheBackgroundIsGameTimeWhenThePauseIsHeard) {
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    PauseWatcher* watcher = NewNode("watcher")->AddComponent<PauseWatcher>();
    MainLoop loop(*engine, driver);
    // Started, then asleep with nothing due: the driver's wait for an event passes an hour.
    while (driver.waits.empty() || driver.waits.back() != std::numeric_limits<double>::infinity())
        ASSERT_TRUE(loop.Iterate());
    const double slept = 3600;
    // Read while the sleep isn't yet part of game time. SetPaused has to add the hour before it
    // tells the components, or the watcher would record the time from before the sleep.
    const double time = engine->GetTime().time;
    const auto clock = engine->GetClock().UtcNow();
    loop.SetPaused(true);
    EXPECT_NEAR(watcher->pausedAt - time, slept, 1e-6);
    EXPECT_NEAR(std::chrono::duration<double>(engine->GetClock().UtcNow() - clock).count(), slept, 1e-3);
}

TEST_F(MainLoopTest, ARequestedFrameWakesTheLoopAndHeadlessRunsEveryFrameWhateverIsDue) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "every frame" : "window");
        // The fixture was already set up for this test, so it is torn down first; each mode then
        // starts with a new engine.
        TearDown();
        SetUp();
        FakeDriver driver(fixed);
        engine->SetRenderer(&driver.renderer);
        FrameCounter* counter = Counter();
        MainLoop loop(*engine, driver);
        EXPECT_TRUE(loop.Iterate());
        engine->GetScene().RequestFrameAt(engine->GetTime().time + 30);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(loop.Iterate());
        if (fixed) {
            // One iteration before the request and six after it: 7 frames of 0.1 s, which end at
            // 0.7 s. The deadline 30 s ahead makes no difference here.
            EXPECT_EQ(counter->updates, 7);
            EXPECT_NEAR(driver.now, 0.7, 1e-9);
        } else {
            EXPECT_LT(counter->updates, 7);
            // The window gets past the deadline in fewer than 7 frames, because it sleeps up to
            // it, and then has nothing left to wait for but events.
            EXPECT_GE(driver.now, 30);
            EXPECT_EQ(driver.waits.back(), std::numeric_limits<double>::infinity());
        }
    }
}

// What a component that keeps time in its Update does, for the check of the frames a sleeping loop wakes
// for.
enum class Keeping { CountsAndShows, CountsWithTicks, CountsAndAsksForFrames, ReadsTimeShowsNothing };
class StaleProbe : public Component {
public:
    Keeping keeping = Keeping::CountsAndShows;
    float counted = 0;
    int shown = 0;  // tenths of a second, as a countdown's text would show them
    // The limit of 1000 s is far beyond what the test runs, so the ticks last throughout.
    bool NeedsTicks() const override { return keeping == Keeping::CountsWithTicks && counted < 1000; }

protected:
    void Update() override {
        Scene& scene = *GetNode()->GetScene();
        counted += scene.GetTime().deltaTime;
        // Each frame books the next one a second ahead, so the count never falls far behind even
        // though the loop sleeps.
        if (keeping == Keeping::CountsAndAsksForFrames) scene.RequestFrameAt(scene.GetTime().time + 1);
        // Leaves without a redraw while the shown tenth is still right: a count of 0.26 gives
        // int(2.6) = 2, and nothing happens if 2 is already shown.
        if (keeping == Keeping::ReadsTimeShowsNothing || int(counted * 10) == shown) return;
        shown = int(counted * 10);
        MarkDirty();
    }
};
REGISTER_COMPONENT(StaleProbe, StaleProbe) {}

TEST_F(MainLoopTest, AComponentThatShowsItsOwnCountOfTimeWhileTheLoopSleepsIsNamedOnce) {
    struct Case {
        Keeping keeping;
        bool reported;
    };
    for (Case c :
         {Case{Keeping::CountsAndShows, true}, Case{Keeping::CountsWithTicks, false},
          Case{Keeping::CountsAndAsksForFrames, false}, Case{Keeping::ReadsTimeShowsNothing, false}}) {
        SCOPED_TRACE(int(c.keeping));
        TearDown();
        SetUp();
        errors.clear();
        FakeDriver driver(false);
        engine->SetRenderer(&driver.renderer);
        auto* probe = NewNode("clock")->AddComponent<StaleProbe>();
        probe->keeping = c.keeping;
        MainLoop loop(*engine, driver);
        // The counter is static and carries over from one case to the next, so only the difference
        // counts.
        const int before = Scene::StaleUpdatesReported();
        // Three wakes for a deadline nobody in the scene asked for.
        for (int wake = 0; wake < 3; ++wake) {
            engine->GetScene().RequestFrameAt(engine->GetTime().time + 10);
            for (int i = 0; i < 6; ++i) EXPECT_TRUE(loop.Iterate());
        }
#ifdef NDEBUG
        // This returns from the whole test during the first case, so a build with NDEBUG checks
        // nothing about the reports.
        GTEST_SKIP() << "the check is in debug builds";
#endif
        // Three wakes, yet at most one report: the same component isn't named again.
        EXPECT_EQ(Scene::StaleUpdatesReported() - before, c.reported ? 1 : 0);
        // Counts the lines that begin with the report's text and also mention the node's name, so
        // other errors don't disturb the result.
        int lines = 0;
        for (const std::string& e : errors)
            lines += e.find("stale update: StaleProbe on") == 0 && e.find("clock") != std::string::npos;
        EXPECT_EQ(lines, c.reported ? 1 : 0);
        // The driver goes away at the end of this pass while the engine lives on until the next
        // TearDown, so the engine lets go of the renderer first.
        engine->SetRenderer(nullptr);
    }
}

}  // namespace
