#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Selector.h"

namespace platform {

class Engine;
class Renderer;

// Automation scripts: one command a line, '#' starts a comment. Parsed whole before anything runs.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::optional<Selector> selector;
    };
    // Exit statuses.
    static constexpr int kOk = 0, kExpectFailed = 1, kScriptError = 2;

    // nullopt, with one line naming the line number in `error`, for an unknown command or a malformed line.
    static std::optional<ScriptRunner> Parse(const std::string& text, std::string& error);

    // Runs the commands; `frame` runs one frame of the game. Returns the exit status.
    int Run(Engine& engine, Renderer& renderer, float dt, const std::function<void()>& frame);

    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// The scene tree as JSON: every node with its path, name, activity, screen rectangle and what its
// components show.
std::string DumpScene(Engine& engine);

}  // namespace platform
