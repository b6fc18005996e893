#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// One step of a case: run frames of 1/60 s, then do something; for a play, whether it is accepted.
struct Step {
    int framesBefore;
    std::string action;  // a sound's name, or "off", "on", "background", "foreground"
    bool accepted = true;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class AudioRulesTest : public EngineFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(AudioRulesTest, SoundsAreRefusedOnlyWhenTheyMustBe) {
    for (const Step& step : GetParam().steps) {
        Frames(step.framesBefore);
        if (step.action == "off" || step.action == "on") {
            platform::Audio::SetEnabled(step.action == "on");
        } else if (step.action == "background" || step.action == "foreground") {
            engine->Pause(step.action == "background");
        } else {
            EXPECT_EQ(platform::Audio::Play(step.action), step.accepted)
                << step.action << " after " << engine->GetTime().time << " s";
        }
    }
    // Without a device nothing opens one.
    EXPECT_FALSE(platform::Audio::DeviceOpen());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// 0.08 s of cool-down: 4 frames are 0.067 s, 5 frames 0.083 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioRulesTest,
    ::testing::Values(
        Case{"again_within_the_cool_down", {{1, "click"}, {4, "click", false}, {1, "click"}}},
        Case{
            "many_errors_in_one_frame",
            {{1, "error_memory"}, {0, "error_memory", false}, {0, "error_retry"}, {0, "error_retry", false}}},
        Case{"switched_off_and_on",
             {{1, "off"}, {0, "click", false}, {10, "mine_flag", false}, {0, "on"}, {0, "click"}}},
        Case{"in_the_background", {{1, "background"}, {0, "click", false}, {10, "foreground"}, {1, "click"}}},
        Case{"a_refused_sound_starts_no_cool_down",
             {{1, "off"}, {0, "click", false}, {0, "on"}, {1, "click"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class AudioTest : public EngineFixture {};

TEST_F(AudioTest, AMissingSoundIsRefusedWithOneErrorLine) {
    Frames(1);
    EXPECT_FALSE(platform::Audio::Play("no_such_sound"));
    Frames(10);
    EXPECT_FALSE(platform::Audio::Play("no_such_sound"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "sound no_such_sound is missing");
}

}  // namespace
