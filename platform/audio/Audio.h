#pragma once
#include <string>
#include <string_view>

namespace platform {

// How the running driver wants its sound.
struct AudioOptions {
    // Play through an SDL audio device. Off (unit tests, tools) sounds are still accepted or refused by the
    // same rules, and nothing is heard.
    bool device = false;
    // Headless: on SDL's "disk" driver the output follows game time sample for sample (the audio thread
    // and the frames take turns), and the device stays open until the end, so the file it writes is the
    // whole run from the first sound on, at game time.
    bool followGameTime = false;
    // Seconds of game time without sound after which the device is closed (its thread would wake the
    // process every few milliseconds even while silent).
    double holdOpen = 2.0;
};

// The game's sound effects, mixed here on an SDL audio device. The device is opened by the first sound,
// not at launch, and closed again once nothing has played for a while, going to the background or
// switching sound off; so a still desktop costs nothing. Sounds are WAV files under "Sounds/" in the
// assets, played by name. Many at once don't stack into noise: a few voices, and a sound played again
// within a short cool-down is dropped. Every call is made on the main thread.
class Audio {
public:
    // Chosen by the driver before the first frame; playing stops and the device closes.
    static void Configure(const AudioOptions& options);

    // Starts "Sounds/NAME.wav" now. False when it is refused: sound is off, the app is in the background,
    // the same sound started less than the cool-down ago, or the file is missing (one error line).
    static bool Play(std::string_view name);

    // Sounds the UI kit makes by itself: a finger's click on a button or toggle, a window fading away.
    enum class UiSound { Click, WindowClose };
    // Names the sound the UI kit plays for `which` (empty, the default: none).
    static void SetUiSound(UiSound which, std::string name);
    static void PlayUi(UiSound which);

    // The player's setting (on by default). Off stops what plays at once.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Called by the engine at the end of each frame: keeps the output in step and closes an idle device.
    static void Frame();
    // The app's pause notification: in the background nothing plays and the device is closed.
    static void Pause(bool paused);
    // The engine ends: stops, closes the device and frees the sounds.
    static void Shutdown();

    // Whether an audio device is open now (tests and benchmarks).
    static bool DeviceOpen();

    // Seconds of game time within which a sound started again is dropped.
    static constexpr double kCoolDown = 0.08;
    // Sounds that can play at once; more are dropped.
    static constexpr int kVoices = 8;
};

}  // namespace platform
