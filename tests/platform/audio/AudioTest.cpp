/*
 * Drives platform::Audio frame by frame with no audio device open and checks which Play calls are
 * accepted. A table of cases walks through steps of waiting, switching and playing; the cool-down
 * passes only as frames are run. The later tests ask for missing, playable and damaged sounds, the
 * last two served from a map in memory through the opener of Resources, and compare the errors
 * collected by the fixture with exact texts.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// One step of a case: run frames of 1/60 s, then do something; for a play, whether it is accepted.
struct Step {
    // Zero keeps a step in the same frame as the one before, which is how two plays fall into one
    // frame.
    int framesBefore;
    std::string action;  // a sound's name, or "off", "on", "background", "foreground"
    bool accepted = true;
};

struct Case {
    // Becomes the tail of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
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
            // A refused play must not restart the cool-down: click is accepted at frame 1 and
            // refused at frame 5, and the play at frame 6 passes because it is 0.083 s after the
            // accepted one.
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
    // Ten frames are 0.167 s, longer than the cool-down, so the second refusal is about the
    // missing file and not about timing.
    Frames(10);
    EXPECT_FALSE(platform::Audio::Play("no_such_sound"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "sound no_such_sound is missing");
}

// A WAV file's bytes: PCM with the given layout, `frames` frames of a ramp.
std::string Wav(int rate, int channels, int bits, int frames) {
    std::string data;
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            // The ramp wraps at a byte: sample 37 is 259 and is stored as 3.
            data += char(uint8_t(i * 7));
        } else {
            const int16_t v = int16_t(i * 300);
            data += char(v & 0xff);
            data += char((v >> 8) & 0xff);
        }
    }
    // Low byte first, as WAV wants; the brace list keeps zero bytes, at which a C string would
    // end.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const int block = channels * bits / 8;
    // The 36 counts what lies between the RIFF size field and the samples: 4 bytes for WAVE, 24
    // for the format chunk and 8 for the data header.
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
           u16(uint16_t(channels)) + u32(uint32_t(rate)) + u32(uint32_t(rate * block)) +
           u16(uint16_t(block)) + u16(uint16_t(bits)) + "data" + u32(uint32_t(data.size())) + data;
}

// Sounds served from memory instead of the assets.
class AudioFileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SDL_RWFromConstMem reads the strings in place, so an entry of the map must stay
        // unchanged while a stream on it is open.
        platform::Resources::SetOpener([this](const std::string& path, std::string&) -> SDL_RWops* {
            auto it = files.find(path);
            return it == files.end() ? nullptr
                                     : SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
        });
    }
    void TearDown() override {
        // The opener captures this, so it is taken out before the fixture goes.
        platform::Resources::SetOpener(nullptr);
        EngineFixture::TearDown();
    }
    std::map<std::string, std::string> files;
};

TEST_F(AudioFileTest, AFileIsPlayedWhenItIsAWavInAnyLayoutAndRefusedOnceSaidOtherwise) {
    struct File {
        const char* name;
        std::string bytes;
        bool playable;
    };
    // The bytes of cut_short end right behind the length of the format chunk, so it has neither a
    // layout nor samples.
    const std::vector<File> cases = {
        {"mono16_22050", Wav(22050, 1, 16, 2000), true},
        {"stereo16_44100", Wav(44100, 2, 16, 4000), true},
        {"mono8_11025", Wav(11025, 1, 8, 1000), true},
        {"not_a_wav", "just some text, not a sound", false},
        {"cut_short", Wav(22050, 1, 16, 2000).substr(0, 20), false},
    };
    for (const File& file : cases) files["Sounds/" + std::string(file.name) + ".wav"] = file.bytes;
    Frames(1);
    for (const File& file : cases) EXPECT_EQ(platform::Audio::Play(file.name), file.playable) << file.name;
    // Refused again later, with the one error line each already written.
    Frames(10);
    for (const File& file : cases) {
        if (!file.playable) {
            EXPECT_FALSE(platform::Audio::Play(file.name)) << file.name;
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"sound not_a_wav is not a WAV file that can be played",
                                                "sound cut_short is not a WAV file that can be played"}));
}

}  // namespace
