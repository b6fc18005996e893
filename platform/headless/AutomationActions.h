#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Named actions that automation scripts run with `call NAME ARGS...`: a way in for behaviour that no
// on-screen button reaches yet (an ad shown by a mini-game that is not on the desktop).
namespace AutomationActions {
using Action = std::function<void(const std::vector<std::string>& args)>;
// An action that checks the game's state: it returns what is wrong, or the empty text when all is well.
using Check = std::function<std::string(const std::vector<std::string>& args)>;
// Registers (or replaces) the action; returns true, for use in a static initializer.
bool Register(const std::string& name, Action action);
bool RegisterCheck(const std::string& name, Check check);
// Runs the action; false when there is none of that name.
bool Run(const std::string& name, const std::vector<std::string>& args);
// The same; `failure` is what a check found wrong (empty for plain actions and passed checks).
bool Run(const std::string& name, const std::vector<std::string>& args, std::string& failure);
}  // namespace AutomationActions

}  // namespace platform
