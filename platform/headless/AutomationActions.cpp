#include "platform/headless/AutomationActions.h"

#include <unordered_map>

namespace platform::AutomationActions {
namespace {
std::unordered_map<std::string, Action>& Actions() {
    static std::unordered_map<std::string, Action> actions;
    return actions;
}
}  // namespace

bool Register(const std::string& name, Action action) {
    Actions()[name] = std::move(action);
    return true;
}

bool Run(const std::string& name, const std::vector<std::string>& args) {
    auto it = Actions().find(name);
    if (it == Actions().end() || !it->second) return false;
    it->second(args);
    return true;
}

}  // namespace platform::AutomationActions
