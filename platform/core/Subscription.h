#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// A listener's place in a list: while the handle lives the listener is told, and when it dies (or is
// reset) the listener is removed. The handle may outlive the list; then it removes nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    bool Active() const { return remove_ != nullptr; }

private:
    std::function<void()> remove_;
};

// The listeners of one kind of notification, told in the order they subscribed. A listener removed
// during a notification is not told again, the current one included; one added during it hears from
// the next one. A listener may name a key (the object it belongs to): a second subscription under the
// same key is a fault, logged, and gets an empty handle.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Subscription Add(Listener listener, const void* key = nullptr) {
        FAIL_COND_V_MSG(!listener, Subscription(), "subscribing an empty listener");
        FAIL_COND_V_MSG(key && Has(key), Subscription(), "a second subscription of the same listener");
        const int id = state_->nextId++;
        state_->entries.push_back({id, key, std::move(listener)});
        std::weak_ptr<State> list = state_;
        return Subscription([list, id] {
            if (auto state = list.lock()) std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    void Notify(Args... args) const {
        // The ids of those subscribed now, each looked up again before it runs.
        std::vector<int> ids;
        ids.reserve(state_->entries.size());
        for (const Entry& e : state_->entries) ids.push_back(e.id);
        const std::shared_ptr<State> keep = state_;
        for (int id : ids) {
            auto it = std::find_if(keep->entries.begin(), keep->entries.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == keep->entries.end()) continue;
            Listener listener = it->listener;  // it may unsubscribe itself while it runs
            listener(args...);
        }
    }

    bool Has(const void* key) const {
        return std::any_of(state_->entries.begin(), state_->entries.end(),
                           [key](const Entry& e) { return e.key == key; });
    }
    size_t Count() const { return state_->entries.size(); }

private:
    struct Entry {
        int id;
        const void* key;
        Listener listener;
    };
    struct State {
        std::vector<Entry> entries;
        int nextId = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
