/*
 * Checks when coroutines hosted by a component run, wait and end. StartRoutine runs a routine up
 * to its first wait at once; after that the frames resume it, so the tests alternate between
 * calling Frames and reading what the routine has recorded. Stopping a routine, hiding or
 * destroying its host, or an exception must end it for good. RunningCount at the end of several
 * tests confirms that nothing is left behind.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using platform::Routine;

namespace {

class Host : public platform::Component {
public:
    std::vector<std::string> steps;
    Routine Sequence() {
        steps.push_back("begin");
        co_await platform::WaitSeconds(1);
        steps.push_back("after 1s");
        co_await platform::WaitFrame();
        steps.push_back("after frame");
        // The child begins in the same frame, without a wait in between, and this routine goes on
        // in the frame in which the child ends.
        co_await Child();
        steps.push_back("after child");
    }
    Routine Child() {
        steps.push_back("child");
        co_await platform::WaitSeconds(0.5);
        steps.push_back("child done");
    }
    // Ticks before it waits, so StartRoutine alone already counts one. It has no end of its own
    // and stops only from outside.
    Routine Forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await platform::WaitFrame();
        }
    }
    Routine EndOfFrame(int* phase) {
        co_await platform::WaitEndOfFrame();
        *phase = 1;
    }
    Routine Throws() {
        co_await platform::WaitFrame();
        throw std::runtime_error("boom");
    }
    // Takes the handle of a routine that is already running, unlike Sequence, which starts its
    // child by awaiting it.
    Routine Waiter(platform::RoutineHandle other) {
        co_await platform::WaitRoutine(other);
        steps.push_back("other ended");
    }
};

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called, and before NewNode
        // is used.
        EngineFixture::SetUp();
        host = NewNode("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndThenOnGameTime) {
    host->StartRoutine(host->Sequence());
    EXPECT_EQ(host->steps, std::vector<std::string>{"begin"});
    // A test frame lasts 1/60 s: 59 frames leave the one-second wait open and the 60th ends it.
    Frames(59);
    EXPECT_EQ(host->steps.size(), 1u) << "59 frames are less than a second";
    Frames(1);
    EXPECT_EQ(host->steps.back(), "after 1s");
    Frames(1);
    EXPECT_EQ(host->steps.back(), "child");
    // Half a second is 30 frames. The child's end and the parent's next step both fall in the last
    // of them.
    Frames(30);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin", "after 1s", "after frame", "child",
                                                     "child done", "after child"}));
}

TEST_F(RoutineTest, StopsWhenItsHostIsDestroyed) {
    int ticks = 0;
    host->StartRoutine(host->Forever(&ticks));
    Frames(3);
    int seen = ticks;
    host->GetNode()->Destroy();
    Frames(3);
    EXPECT_EQ(ticks, seen) << "a node marked for destruction runs no routines";
    EXPECT_EQ(engine->GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsForGoodWhenItsNodeBecomesInactive) {
    int ticks = 0;
    host->StartRoutine(host->Forever(&ticks));
    Frames(2);
    // Hidden and shown again without a frame between, so the stop must happen inside SetActive
    // itself.
    host->GetNode()->SetActive(false);
    host->GetNode()->SetActive(true);
    int seen = ticks;
    Frames(3);
    EXPECT_EQ(ticks, seen) << "a hidden window runs no routines, and showing it again does not revive them";
    // The host is active again, so it is the empty routine that is refused; an id of 0 means
    // nothing was started.
    EXPECT_FALSE(host->StartRoutine(Routine()).id != 0);
}

TEST_F(RoutineTest, StopCancelsAndWaitRoutineWakesUp) {
    int ticks = 0;
    auto forever = host->StartRoutine(host->Forever(&ticks));
    host->StartRoutine(host->Waiter(forever));
    Frames(2);
    // Two frames have passed and the waiter is still held, because the routine it waits for has
    // not ended.
    EXPECT_TRUE(host->steps.empty());
    host->StopRoutine(forever);
    Frames(1);
    EXPECT_EQ(host->steps, std::vector<std::string>{"other ended"});
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    int phase = 0;
    host->StartRoutine(host->EndOfFrame(&phase));
    Frames(1);
    EXPECT_EQ(phase, 1);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    host->StartRoutine(host->Throws());
    // The first frame gets past the wait and throws; the second shows that the failure is not
    // reported again.
    Frames(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "routine failed: boom");
    EXPECT_EQ(engine->GetScene().Routines().RunningCount(), 0u);
}

}  // namespace

namespace {

// Starts a routine from its own Update, once, and records the frames it sees.
class FrameRecorder : public platform::Component {
public:
    std::vector<int> frames;
    bool started = false;
    Routine RecordTwoFrames() {
        frames.push_back(Frame());
        co_await platform::WaitFrame();
        frames.push_back(Frame());
    }

protected:
    void Update() override {
        // Update comes every frame; without the flag each would start another recording.
        if (started) return;
        started = true;
        // Runs at once up to its wait, so the first number is taken inside this update and the
        // wait begins while the frame is still in progress.
        StartRoutine(RecordTwoFrames());
    }

private:
    int Frame() const { return int(GetNode()->GetScene()->GetTime().frameCount); }
};

class NestedHost : public platform::Component {
public:
    int childTicks = 0;
    // Has no step of its own, so all the ticks come from the awaited routine.
    Routine Outer() { co_await Inner(); }
    Routine Inner() {
        for (;;) {
            ++childTicks;
            co_await platform::WaitFrame();
        }
    }
};

TEST_F(RoutineTest, WaitFrameStartedDuringAnUpdateWaitsForTheNextFrame) {
    auto* rec = NewNode("rec")->AddComponent<FrameRecorder>();
    Frames(3);
    ASSERT_EQ(rec->frames.size(), 2u);
    EXPECT_EQ(rec->frames[1], rec->frames[0] + 1) << "waiting one frame never resumes in the same frame";
}

TEST_F(RoutineTest, StoppingARoutineStopsTheRoutineItAwaits) {
    auto* nested = NewNode("nested")->AddComponent<NestedHost>();
    auto outer = nested->StartRoutine(nested->Outer());
    Frames(2);
    // Only the outer handle is known here; the stop has to reach the inner routine through it.
    nested->StopRoutine(outer);
    int seen = nested->childTicks;
    Frames(3);
    EXPECT_EQ(nested->childTicks, seen) << "a stopped routine does not run further, nested part included";
    EXPECT_EQ(engine->GetScene().Routines().RunningCount(), 0u);
}

}  // namespace
