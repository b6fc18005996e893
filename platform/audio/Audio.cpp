#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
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

// Small retro effects: mono, 16 bit, 22050 Hz, as tools/sound_fx.py writes them; SDL converts for the device.
constexpr int kRate = 22050;
constexpr int kBufferFrames = 512;

struct Sound {
    std::string bytes;           // the WAV file
    Mix_Chunk* chunk = nullptr;  // made from it once a device is open (the mixer converts to its format)
    double seconds = 0;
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
    std::unordered_map<std::string, Sound> sounds;  // missing files are remembered without bytes
    std::string uiSounds[2];                        // by Audio::UiSound

    // Shared with the audio thread: what to start at its next buffer, and the lockstep counters.
    std::mutex mutex;
    std::condition_variable turn;
    struct Start {
        Mix_Chunk* chunk;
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

// Runs on the audio thread after each buffer is mixed: starts what the game asked for since, so that it is
// heard from the next buffer on. In lockstep it first waits until game time has reached that buffer's end.
void AfterMix(void*, Uint8* stream, int len) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    s.bufferFrames = std::max(1, len / int(sizeof(int16_t)));
    s.mixedFrames += s.bufferFrames;
    if (s.capture) std::fwrite(stream, 1, std::size_t(len), s.capture);
    if (s.lockstep) {
        s.turn.notify_all();
        s.turn.wait(lock, [&s] { return s.released || s.gameFrames >= s.mixedFrames + s.bufferFrames; });
    }
    // What is due by the start of the next buffer starts there, never before the moment it was played for
    // (as on a real device, a buffer late at most); later starts wait (lockstep catching up on a jump).
    std::vector<Mix_Chunk*> start;
    auto due = std::stable_partition(s.queued.begin(), s.queued.end(), [&s](const State::Start& q) {
        return q.atFrame <= s.mixedFrames;
    });
    for (auto it = s.queued.begin(); it != due; ++it) start.push_back(it->chunk);
    s.queued.erase(s.queued.begin(), due);
    bool halt = std::exchange(s.haltQueued, false);
    lock.unlock();
    // The mixer's lock is held here and may be taken again by this thread.
    if (halt) Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : start) Mix_PlayChannel(-1, chunk, 0);  // none free: dropped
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
    // Set before the device starts, so that every buffer it is given is counted.
    // The mixer's own voices (MIX_CHANNELS) are the limit: allocating others would take the mixer's lock,
    // which a lockstep audio thread holds while it waits for the next frame.
    static_assert(Audio::kVoices == MIX_CHANNELS);
    Mix_SetPostMix(&AfterMix, nullptr);
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
        Mix_SetPostMix(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.failed = true;
        Log::Info("no audio device: the game plays without sound");
        return false;
    }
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
    Mix_CloseAudio();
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

Sound* Find(const std::string& name) {
    State& s = S();
    auto it = s.sounds.find(name);
    if (it == s.sounds.end()) {
        std::string error;
        std::optional<std::string> bytes = Resources::ReadPacked("Sounds/" + name + ".wav", &error);
        if (!bytes) Log::Error(fmt::format("sound {} is missing", name));
        it = s.sounds.emplace(name, Sound{bytes.value_or(std::string()), nullptr, 0}).first;
    }
    return it->second.bytes.empty() ? nullptr : &it->second;
}

bool Load(const std::string& name, Sound& sound) {
    if (sound.chunk) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(sound.bytes.data(), int(sound.bytes.size()));
    sound.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!sound.chunk) {
        Log::Error(fmt::format("sound {} is not a WAV file that can be played", name));
        sound.bytes.clear();
        return false;
    }
    int rate = kRate, channels = 1;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    const int frameBytes = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    sound.seconds = double(sound.chunk->alen) / frameBytes / std::max(1, rate);
    return true;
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
    Sound* sound = Find(name);
    if (!sound) return false;
    s.lastStart[name] = now;
    if (!s.options.device || !OpenDevice()) return true;
    if (!Load(name, *sound)) return false;
    s.busyUntil = std::max(s.busyUntil, now + sound->seconds);
    {
        std::lock_guard lock(s.mutex);
        s.queued.push_back({sound->chunk, s.lockstep ? int64_t((now - s.openedAt) * kRate) : 0});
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
    for (auto& [name, sound] : s.sounds)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    s.sounds.clear();
    s.lastStart.clear();
    s.paused = false;
    s.enabled = true;
}

bool Audio::DeviceOpen() {
    return S().open;
}

}  // namespace platform
