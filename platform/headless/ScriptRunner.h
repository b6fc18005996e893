#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Selector.h"

namespace re2 {
class RE2;
}
namespace platform {

class Engine;
class Renderer;
struct PointerEvent;

// The game's loop as a script drives it: time passes on the headless clock and the loop runs the frames
// that time holds, as a window would.
class ScriptLoop {
public:
    virtual ~ScriptLoop() = default;
    // `frames N`: N frame times pass.
    virtual void Frames(int64_t count) = 0;
    // `wait SECONDS`
    virtual void Wait(double seconds) = 0;
    // A finger's event reaches the game, and time runs on to the frame that takes it.
    virtual void Pointer(const PointerEvent& e) = 0;
    // `background` / `foreground`
    virtual void SetPaused(bool paused) = 0;
    // Around a command that changes the game outside its frames (`call`, `clock`): before it, time slept
    // becomes game time; after it, the loop runs a frame when time next passes, as a window's loop does
    // for an event, instead of sleeping on through what the command started.
    virtual void BeforeOutsideChange() = 0;
    virtual void AfterOutsideChange() = 0;
};

// Automation scripts: one command a line, '#' starts a comment. Parsed whole before anything runs.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::optional<Selector> selector;
        std::shared_ptr<const re2::RE2> regex;  // expect ... text REGEX
    };
    // Exit statuses.
    static constexpr int kOk = 0, kExpectFailed = 1, kScriptError = 2;

    // The largest script read (a file or standard input).
    static constexpr size_t kMaxScriptBytes = 16u * 1024 * 1024;
    // The longest `wait` and `clock +SECONDS`, and the largest pixel coordinate.
    static constexpr double kMaxWaitSeconds = 1e6, kMaxCoordinate = 1e6;

    // Reads a script file (or standard input for "-"): nullopt with one line in `error` when it is not a
    // regular file, can't be read or is larger than kMaxScriptBytes.
    static std::optional<std::string> ReadScript(const std::string& file, std::string& error);
    // nullopt, with one line naming the line number in `error`, for an unknown command or a malformed line.
    static std::optional<ScriptRunner> Parse(const std::string& text, std::string& error);

    // Runs the commands on the game's loop. Returns the exit status.
    int Run(Engine& engine, Renderer& renderer, ScriptLoop& loop);

    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// The scene tree as JSON: every node with its path, name, activity, screen rectangle and what its
// components show.
std::string DumpScene(Engine& engine);

}  // namespace platform
