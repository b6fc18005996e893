// Automation actions for a random player (bench/RandomPlayer): a finger on one of the buttons on screen,
// chosen by number, and the process's memory.
//   call tap-button N · call memory-report (prints "memory rss=KB peak=KB") · call stay-open (the app can't
//   close itself from then on, as in a page: a random player's tap on a quitting control doesn't end the run)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/headless/AutomationActions.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

void CollectButtons(Node& node, std::vector<Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* s = node.GetComponent<Selectable>(); s && s->IsInteractableInHierarchy()) {
        const Rect& r = node.ScreenRect();
        if (r.w > 0 && r.h > 0) out.push_back(&node);
    }
    for (const auto& child : node.Children()) CollectButtons(*child, out);
}

// Resident memory in KB from the kernel's page count, 0 where there is none.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

[[maybe_unused]] const bool registered = [] {
    // The finger lands on the centre of the N-th interactable node in depth-first order (N taken modulo
    // their number), exactly as a tap there would: a covered button does not get it.
    AutomationActions::Register("tap-button", [](const std::vector<std::string>& args) {
        Engine& engine = Engine::Get();
        engine.Layout();
        std::vector<Node*> buttons;
        CollectButtons(engine.GetScene().Root(), buttons);
        if (buttons.empty() || args.empty()) return;
        const unsigned long n = std::strtoul(args[0].c_str(), nullptr, 10);
        const Vec2 p = buttons[n % buttons.size()]->ScreenRect().Center();
        engine.Input().Push({PointerEvent::Type::Down, p, 0, true});
        engine.Input().Push({PointerEvent::Type::Up, p, 0, true});
    });
    AutomationActions::Register("stay-open", [](const std::vector<std::string>&) { Engine::Get().SetCanQuit(false); });
    AutomationActions::Register("memory-report", [](const std::vector<std::string>&) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("memory rss=%ld peak=%ld\n", ResidentKb(), long(usage.ru_maxrss));
        std::fflush(stdout);
    });
    return true;
}();

}  // namespace
}  // namespace platform
