#include "platform/audio/Audio.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"

// Index of this file:
// [SECTION] State
// [SECTION] Device
// [SECTION] Sounds
// [SECTION] Public entry points

namespace platform {
namespace {

// Small retro effects: mono, 16 bit, 22050 Hz, as tools/sound_fx.py writes them. The device is asked for
// exactly that (SDL converts for the hardware behind it), and a file in another format is converted to it
// once, when it is loaded.
constexpr int kRate = 22050;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kBufferFrames = 512;

struct Sound {
    std::vector<int16_t> samples;  // in the device's format; empty: missing or unplayable
    double seconds = 0;
};

// A sound being played: the samples not yet mixed.
struct Voice {
    const int16_t* next = nullptr;
    size_t left = 0;
};

struct State {
    AudioOptions options;
    bool enabled = true;
    bool paused = false;
    bool open = false;
    bool failed = false;    // no device could be opened this run
    bool lockstep = false;  // the output follows game time (headless, disk driver)
    // Lockstep: the mixed output, written by the audio thread buffer by buffer, so that frame n of the
    // file is the n-th frame the game counted. SDL's own disk file is not: while the device starts up
    // paused, SDL writes silent buffers at the pace of the wall clock, which shifts everything after.
    std::FILE* capture = nullptr;
    double openedAt = 0;    // game time the device opened
    double busyUntil = -std::numeric_limits<double>::infinity();  // game time the last sound ends
    std::unordered_map<std::string, double> lastStart;
    std::unordered_map<std::string, Sound> sounds;  // missing files are remembered without samples
    std::string uiSounds[2];                        // by Audio::UiSound

    SDL_AudioDeviceID device = 0;
    // Owned by the audio thread while the device is open.
    Voice voices[Audio::kVoices];

    // Shared with the audio thread: what to start at its next buffer, and the lockstep counters.
    std::mutex mutex;
    std::condition_variable turn;
    struct Start {
        const Sound* sound;
        int64_t atFrame;  // lockstep: the output frame it is due at (else 0: at once)
    };
    std::vector<Start> queued;
    bool haltQueued = false;
    bool released = false;    // the audio thread waits for nothing (closing)
    int64_t mixedFrames = 0;  // frames the device has been given
    int64_t gameFrames = 0;   // frames of game time since the device opened
    int64_t bufferFrames = kBufferFrames;
};

// [SECTION] State

State& S() {
    static State state;
    return state;
}

double GameTime() {
    Runtime* runtime = Runtime::TryGet();
    return runtime ? runtime->GetTime().time : 0;
}

// [SECTION] Device

// Adds what every playing voice has left to `out`, voice after voice, each sum held within 16 bits.
void MixVoices(State& s, int16_t* out, size_t frames) {
    std::fill(out, out + frames, int16_t(0));
    for (Voice& voice : s.voices) {
        const size_t n = std::min(frames, voice.left);
        for (size_t i = 0; i < n; ++i)
            out[i] =
                int16_t(std::clamp(int32_t(out[i]) + voice.next[i], int32_t(INT16_MIN), int32_t(INT16_MAX)));
        voice.next += n;
        voice.left -= n;
    }
}

// The device's callback, on the audio thread: mixes one buffer, then starts what the game asked for since,
// so that it is heard from the next buffer on. In lockstep it first waits until game time has reached that
// buffer's end.
void FillBuffer(void*, Uint8* stream, int len) {
    State& s = S();
    const size_t frames = size_t(std::max(0, len)) / sizeof(int16_t);
    MixVoices(s, reinterpret_cast<int16_t*>(stream), frames);
    std::unique_lock lock(s.mutex);
    s.bufferFrames = std::max<int64_t>(1, int64_t(frames));
    s.mixedFrames += s.bufferFrames;
    if (s.capture) std::fwrite(stream, 1, std::size_t(len), s.capture);
    if (s.lockstep) {
        s.turn.notify_all();
        s.turn.wait(lock, [&s] { return s.released || s.gameFrames >= s.mixedFrames + s.bufferFrames; });
    }
    if (std::exchange(s.haltQueued, false))
        for (Voice& voice : s.voices) voice = Voice{};
    // What is due by the start of the next buffer starts there, never before the moment it was played for
    // (as on a real device, a buffer late at most); later starts wait (lockstep catching up on a jump).
    auto due = std::stable_partition(s.queued.begin(), s.queued.end(),
                                     [&s](const State::Start& q) { return q.atFrame <= s.mixedFrames; });
    for (auto it = s.queued.begin(); it != due; ++it) {
        // On the first free voice; none free: dropped.
        auto voice = std::find_if(std::begin(s.voices), std::end(s.voices),
                                  [](const Voice& v) { return v.left == 0; });
        if (voice != std::end(s.voices)) *voice = Voice{it->sound->samples.data(), it->sound->samples.size()};
    }
    s.queued.erase(s.queued.begin(), due);
}

bool OpenDevice() {
    State& s = S();
    if (s.open) return true;
    if (s.failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s.failed = true;
        Log::Info("no audio device: the game plays without sound");
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    {
        std::lock_guard lock(s.mutex);
        s.lockstep = s.options.followGameTime && driver && std::strcmp(driver, "disk") == 0;
        s.released = false;
        s.mixedFrames = s.gameFrames = 0;
        s.queued.clear();
        s.haltQueued = false;
    }
    // In lockstep the output starts at game time 0, so that a file's frame n is game time n / kRate.
    s.openedAt = s.lockstep ? 0 : GameTime();
    if (s.lockstep) {
        // The file SDL's disk driver was told to write becomes ours; SDL's own copy goes nowhere.
        if (const char* path = SDL_getenv("SDL_DISKAUDIOFILE"); path && !s.capture) {
            s.capture = std::fopen(path, "wb");
            if (!s.capture) Log::Error(fmt::format("cannot write the sound output {}", Log::Quote(path)));
            SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        }
    }
    for (Voice& voice : s.voices) voice = Voice{};
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = kFormat;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &FillBuffer;
    // No changes allowed: SDL converts from this format for the hardware, so the callback always fills
    // mono 16-bit buffers at kRate.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (s.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.failed = true;
        Log::Info("no audio device: the game plays without sound");
        return false;
    }
    SDL_PauseAudioDevice(s.device, 0);
    s.open = true;
    return true;
}

void CloseDevice() {
    State& s = S();
    if (!s.open) return;
    {
        std::lock_guard lock(s.mutex);
        s.released = true;
        s.queued.clear();
    }
    s.turn.notify_all();
    SDL_CloseAudioDevice(std::exchange(s.device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (s.capture) std::fclose(std::exchange(s.capture, nullptr));
    s.open = false;
    s.busyUntil = -std::numeric_limits<double>::infinity();
}

// Lockstep: the audio thread mixes up to this game time and waits; the caller waits for it to get there.
void KeepStep(State& s, double now) {
    std::unique_lock lock(s.mutex);
    s.gameFrames = int64_t((now - s.openedAt) * kRate);
    s.turn.notify_all();
    s.turn.wait(lock, [&s] { return s.released || s.mixedFrames + s.bufferFrames > s.gameFrames; });
}

// Stops every sound now: in lockstep at the buffer that holds the game time now (the device stays open, its
// file goes on silent).
void StopAll() {
    State& s = S();
    if (!s.open) return;
    if (s.lockstep) {
        KeepStep(s, GameTime());
        std::lock_guard lock(s.mutex);
        s.queued.clear();
        s.haltQueued = true;
    } else {
        CloseDevice();
    }
}

// [SECTION] Sounds

// The samples of a WAV file in the device's format; empty when it is not a WAV file that can be played.
std::vector<int16_t> Decode(SDL_RWops* rw) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes)) return {};
    std::vector<int16_t> samples;
    SDL_AudioCVT cvt;
    // No larger than the largest shipped file: converting may take several times its size.
    if (bytes <= Resources::kMaxPackedBytes &&
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kFormat, 1, kRate) >= 0) {
        std::vector<Uint8> buffer(size_t(bytes) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(buffer.data(), data, bytes);
        cvt.buf = buffer.data();
        cvt.len = int(bytes);
        if (!cvt.needed || SDL_ConvertAudio(&cvt) == 0) {
            const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
            samples.resize(size_t(converted) / sizeof(int16_t));
            std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
        }
    }
    SDL_FreeWAV(data);
    return samples;
}

// The sound by its name, loaded on first use; nullptr when it is missing or can't be played (one error
// line, the first time).
const Sound* Find(const std::string& name) {
    State& s = S();
    auto it = s.sounds.find(name);
    if (it == s.sounds.end()) {
        Sound sound;
        std::string why;
        if (SDL_RWops* rw = Resources::Open("Sounds/" + name + ".wav", why)) {
            sound.samples = Decode(rw);
            if (sound.samples.empty())
                Log::Error(fmt::format("sound {} is not a WAV file that can be played", name));
            sound.seconds = double(sound.samples.size()) / kRate;
        } else {
            Log::Error(fmt::format("sound {} is missing", name));
        }
        it = s.sounds.emplace(name, std::move(sound)).first;
    }
    return it->second.samples.empty() ? nullptr : &it->second;
}

}  // namespace

// [SECTION] Public entry points

void Audio::Configure(const AudioOptions& options) {
    State& s = S();
    CloseDevice();
    s.options = options;
    s.failed = false;
}

bool Audio::Play(std::string_view nameView) {
    State& s = S();
    if (!s.enabled || s.paused) return false;
    const std::string name(nameView);
    const double now = GameTime();
    auto last = s.lastStart.find(name);
    if (last != s.lastStart.end() && now >= last->second && now - last->second < kCoolDown) return false;
    const Sound* sound = Find(name);
    if (!sound) return false;
    s.lastStart[name] = now;
    if (!s.options.device || !OpenDevice()) return true;
    s.busyUntil = std::max(s.busyUntil, now + sound->seconds);
    {
        std::lock_guard lock(s.mutex);
        s.queued.push_back({sound, s.lockstep ? int64_t((now - s.openedAt) * kRate) : 0});
    }
    // The loop may sleep meanwhile: it wakes to close the device once the sound and the hold are over; in
    // lockstep, when the sound ends, so that the output has reached its end.
    if (Runtime* runtime = Runtime::TryGet())
        runtime->GetScene().RequestFrameAt(s.lockstep ? s.busyUntil : s.busyUntil + s.options.holdOpen);
    return true;
}

void Audio::SetUiSound(UiSound which, std::string name) {
    S().uiSounds[int(which)] = std::move(name);
}

void Audio::PlayUi(UiSound which) {
    const std::string& name = S().uiSounds[int(which)];
    if (!name.empty()) Play(name);
}

void Audio::SetEnabled(bool enabled) {
    State& s = S();
    if (s.enabled == enabled) return;
    s.enabled = enabled;
    if (!enabled) StopAll();
}

bool Audio::Enabled() {
    return S().enabled;
}

void Audio::Frame() {
    State& s = S();
    if (!s.open) return;
    const double now = GameTime();
    if (s.lockstep) {
        KeepStep(s, now);
        return;
    }
    if (now >= s.busyUntil + s.options.holdOpen) CloseDevice();
}

void Audio::Pause(bool paused) {
    State& s = S();
    s.paused = paused;
    if (paused) StopAll();
}

void Audio::Shutdown() {
    State& s = S();
    CloseDevice();
    s.sounds.clear();
    s.lastStart.clear();
    s.paused = false;
    s.enabled = true;
}

bool Audio::DeviceOpen() {
    return S().open;
}

}  // namespace platform
