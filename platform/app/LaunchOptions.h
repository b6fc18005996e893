#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Math.h"

namespace platform {

// The shortest fixed frame time a headless run takes (10,000 frames a second).
constexpr double kMinFrameTime = 0.0001;

// The command line of `serversitter`.
struct LaunchOptions {
    bool headless = false;         // --headless: no window; offscreen software rendering
    Vec2 size{1280, 720};          // --size WxH: screen pixels
    std::string dataDir;           // --data-dir DIR: the private data folder (default: the user's pref path)
    std::string assetsDir;         // --assets DIR (default: "assets" beside the binary)
    std::optional<uint64_t> seed;  // --seed N
    std::optional<TimePoint> clock;  // --clock 2026-01-01T12:00:00Z: virtual clock start
    bool everyFrame = false;  // --every-frame: headless steps one fixed frame at a time, never sleeping
    float dt = 1.0f / 60;     // --dt SECONDS: that fixed frame time
    bool checkRedraw =
        false;           // --check-redraw: headless compares each frame drawn in parts with a full redraw
    std::string script;  // --script FILE ('-' for standard input)
    std::string renderer = "software";  // --renderer software|accelerated|<SDL driver name>
    bool quitAfterFirstFrame = false;   // --quit-after-first-frame: for start-up benchmarks
    // --dpi N: the screen's dots per inch (density N / 160). Unset: 160 headless, the display's in a window.
    std::optional<float> dpi;
};

// Screen density (pixels per dp) of a screen with this many dots per inch: 160 dpi is density 1.
constexpr float kBaseDpi = 160;
inline float DensityOfDpi(float dpi) {
    return dpi / kBaseDpi;
}

// Parses argv; on a bad option returns nullopt and sets `error` to one line.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);
const char* LaunchUsage();

}  // namespace platform
