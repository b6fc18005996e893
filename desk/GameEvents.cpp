#include "desk/GameEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Entry {
    std::uint64_t id;
    GameEvents::Listener listener;
};

// Never freed: a listener that lives until the process ends (a singleton) still cancels at exit.
std::vector<Entry>& Listeners() {
    static auto* listeners = new std::vector<Entry>;
    return *listeners;
}

std::uint64_t lastId = 0;

}  // namespace

GameEvents::Subscription& GameEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void GameEvents::Subscription::Cancel() {
    if (id_ == 0) return;
    std::erase_if(Listeners(), [id = id_](const Entry& e) { return e.id == id; });
    id_ = 0;
}

GameEvents::Subscription GameEvents::Subscribe(Listener listener) {
    Listeners().push_back({++lastId, std::move(listener)});
    return Subscription(lastId);
}

void GameEvents::Raise(GameEvent event) {
    // A copy, so that a listener may subscribe or cancel while it is told; each is told only if it still
    // listens.
    const std::vector<Entry> snapshot = Listeners();
    for (const Entry& entry : snapshot) {
        const auto& now = Listeners();
        if (std::any_of(now.begin(), now.end(), [&](const Entry& e) { return e.id == entry.id; }))
            entry.listener(event);
    }
}
