#include "platform/app/MainLoop.h"

#include <vector>

#include "platform/app/Driver.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderer.h"

using namespace platform;

namespace {

// A driver on a clock the test moves: a wait jumps to its deadline (as if slept through) unless an event is
// queued, and every wait is recorded.
class FakeDriver final : public Driver {
public:
    explicit FakeDriver(bool fixed) : fixed_(fixed) {}
    Renderer& GetRenderer() override { return renderer; }
    double Now() override { return now; }
    bool PollEvents(MainLoop& loop) override {
        for (auto& e : queued) loop.Pointer(e);
        queued.clear();
        return !quit;
    }
    void WaitUntil(double until) override {
        waits.push_back(until);
        if (fixed_) {
            now += 0.1;
        } else if (queued.empty() && until > now) {
            now = until == std::numeric_limits<double>::infinity() ? now + 3600 : until;
        }
    }
    void Present() override { ++presents; }
    bool FixedFrames() const override { return fixed_; }
    float FixedFrameTime() const override { return 0.1f; }

    RecordingRenderer renderer;
    double now = 0;
    std::vector<double> waits;
    std::vector<PointerEvent> queued;
    int presents = 0;
    bool quit = false;

private:
    bool fixed_;
};

// Counts its frames, and its updates' steps.
class FrameCounter : public Component {
public:
    int updates = 0;
    std::vector<float> steps;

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
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(engine->GetClock().UtcNow() - clockStart).count(),
              2500);
    for (float s : counter->steps) EXPECT_FLOAT_EQ(s, 0.1f);
    EXPECT_EQ(driver.presents, 0);
    driver.quit = true;
    EXPECT_FALSE(loop.Iterate());
}

TEST_F(MainLoopTest, AWindowsLoopKeepsTheFrameRateWhileLiveAndPresentsWhatItDraws) {
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    FrameCounter* counter = Counter();
    MainLoop loop(*engine, driver);
    EXPECT_TRUE(loop.Iterate());  // the first frame at once
    EXPECT_EQ(driver.presents, 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop.Iterate());
    ASSERT_GE(driver.waits.size(), 1u);
    EXPECT_NEAR(driver.waits[0], 1.0 / 60, 1e-9);  // the next frame's beat
    EXPECT_GE(counter->updates, 2);
    // An event that arrives between beats waits for the next one.
    driver.queued.push_back({PointerEvent::Type::Down, {10, 10}, 0, true});
    uint64_t frames = loop.FramesRun();
    EXPECT_TRUE(loop.Iterate());
    EXPECT_TRUE(engine->Input().Pending());
    EXPECT_EQ(loop.FramesRun(), frames);
    EXPECT_TRUE(loop.Iterate());
    EXPECT_FALSE(engine->Input().Pending());
    EXPECT_EQ(loop.FramesRun(), frames + 1);
}

}  // namespace
