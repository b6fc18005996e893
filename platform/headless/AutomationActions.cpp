/*
 * Keeps one process-wide table of named callbacks; plain actions are stored as checks returning
 * empty text, so running takes a single path.
 */
#include "platform/headless/AutomationActions.h"

#include <unordered_map>

namespace platform::AutomationActions {
namespace {
std::unordered_map<std::string, Check>& Actions() {
    // Built on first use, so static initializers in other files can register in whatever order
    // they run.
    static std::unordered_map<std::string, Check> actions;
    return actions;
}
}  // namespace

bool Register(const std::string& name, Action action) {
    // Left unwrapped: a lambda around an empty action would pass the test in Run and throw when
    // called.
    if (!action) return RegisterCheck(name, nullptr);
    return RegisterCheck(name, [action = std::move(action)](const std::vector<std::string>& args) {
        action(args);
        return std::string();
    });
}

bool RegisterCheck(const std::string& name, Check check) {
    Actions()[name] = std::move(check);
    return true;
}

bool Run(const std::string& name, const std::vector<std::string>& args) {
    std::string failure;
    return Run(name, args, failure);
}

bool Run(const std::string& name, const std::vector<std::string>& args, std::string& failure) {
    failure.clear();
    auto it = Actions().find(name);
    if (it == Actions().end() || !it->second) return false;
    failure = it->second(args);
    return true;
}

}  // namespace platform::AutomationActions
