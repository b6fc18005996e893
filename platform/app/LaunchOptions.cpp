/*
 * Turns the program's arguments into one LaunchOptions value, going through them once from left to
 * right. Flags set a field directly, while the other options take the following argument as their
 * value and check or store it. The first failure ends the parse with nullopt and a one-line
 * message in `error`, so a caller gets a complete set of options or none. An option that is absent
 * keeps its default from the struct, and one given twice keeps the last value.
 */
#include "platform/app/LaunchOptions.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>

namespace platform {

// Nothing ties this text to the parser below: an option added to or changed in one has to be
// changed in the other by hand.
const char* LaunchUsage() {
    return "usage: serversitter [--headless] [--size WxH] [--data-dir DIR] [--assets DIR] [--seed N]\n"
           "                    [--clock 2026-01-01T12:00:00Z] [--every-frame] [--dt SECONDS]\n"
           "                    [--check-redraw] [--script FILE|-] [--renderer software|accelerated|NAME]\n"
           "                    [--dpi N]\n"
           "                    [--quit-after-first-frame]\n";
}

// Options are not checked against each other, so --dt is accepted without --headless. `error` is
// written only on failure.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stepping `i` here makes the loop skip the value. `a` was bound before the step, so later
        // messages still name the option. Whatever comes next is taken, even another option:
        // "--script --headless" names a script file called "--headless".
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value", a);
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-redraw") {
            o.checkRedraw = true;
        } else if (a == "--every-frame") {
            o.everyFrame = true;
        } else if (a == "--quit-after-first-frame") {
            o.quitAfterFirstFrame = true;
        } else if (a == "--size") {
            auto v = value();
            if (!v) return std::nullopt;
            // Exactly digits, 'x', digits: nothing before, between or after.
            int w = 0, h = 0;
            const char* begin = v->data();
            const char* end = begin + v->size();
            // For "1280x720" the first read stops at the 'x' with w = 1280, and the second starts
            // after it and has to finish at `end` with h = 720. A number too large for an int sets
            // the error code and is refused too.
            auto [afterW, ecW] = std::from_chars(begin, end, w);
            bool ok =
                ecW == std::errc() && afterW != end && *afterW == 'x' && std::isdigit((unsigned char)*begin);
            if (ok) {
                auto [afterH, ecH] = std::from_chars(afterW + 1, end, h);
                ok = ecH == std::errc() && afterH == end && afterW + 1 != end &&
                     std::isdigit((unsigned char)afterW[1]);
            }
            if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = fmt::format("--size {} is not WxH (64 to 8192 pixels each)", *v);
                return std::nullopt;
            }
            o.size = {float(w), float(h)};
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            // An empty folder name would fall back to the player's own data folder: never for a test.
            if (v->empty()) {
                error = "--data-dir needs a folder name";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--assets") {
            auto v = value();
            if (!v) return std::nullopt;
            // An empty value is let through and acts as if the option were absent: PrepareFolders
            // then looks for the assets itself.
            o.assetsDir = *v;
        } else if (a == "--seed") {
            auto v = value();
            if (!v) return std::nullopt;
            uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            // Both tests are needed: "12abc" reads 12 without an error but stops before the end. A
            // minus sign is refused because the type is unsigned.
            if (ec != std::errc() || p != v->data() + v->size()) {
                error = fmt::format("--seed {} is not a whole number", *v);
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--clock") {
            auto v = value();
            if (!v) return std::nullopt;
            o.clock = Clock::ParseUtc(*v);
            if (!o.clock) {
                error =
                    fmt::format("--clock {} is not a UTC time like 2026-01-01T12:00:00Z from {} to {}", *v,
                                Clock::FormatUtc(Clock::Earliest()), Clock::FormatUtc(Clock::Latest()));
                return std::nullopt;
            }
        } else if (a == "--dt") {
            auto v = value();
            if (!v) return std::nullopt;
            char* end = nullptr;
            double dt = std::strtod(v->c_str(), &end);
            // The range test is written as a negation so that "nan", which strtod accepts, fails
            // it. It runs on the double because 0.0001 rounds slightly down as a float and the
            // lowest allowed value would be refused.
            if (v->empty() || end != v->c_str() + v->size() || !(dt >= kMinFrameTime && dt <= 1)) {
                error = fmt::format("--dt {} is not a frame time in seconds (0.0001 to 1)", *v);
                return std::nullopt;
            }
            o.dt = float(dt);
        } else if (a == "--script") {
            auto v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--script needs a file name";
                return std::nullopt;
            }
            o.script = *v;
        } else if (a == "--dpi") {
            auto v = value();
            if (!v) return std::nullopt;
            int dpi = 0;
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), dpi);
            if (ec != std::errc() || p != v->data() + v->size() || dpi < 40 || dpi > 1600) {
                error = fmt::format("--dpi {} is not a whole number of dots per inch (40 to 1600)", *v);
                return std::nullopt;
            }
            // Kept as dots per inch; DensityOfDpi turns it into a density, so 320 becomes 2.
            o.dpi = float(dpi);
        } else if (a == "--renderer") {
            auto v = value();
            if (!v) return std::nullopt;
            // Any name is accepted here, without a check against the ones in the usage text.
            o.renderer = *v;
        } else {
            error = fmt::format("unknown option {}", a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace platform
