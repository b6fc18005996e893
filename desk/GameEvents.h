#pragma once
#include <cstdint>
#include <functional>

// What happens in the game that others follow without being known to the ones it happens to: the server,
// the mini-games, the parts' hand-over and the desktop raise; the first-time flow listens.
enum class GameEvent : std::uint8_t {
    DeskShown,               // the desktop came up, or is back after a mini-game closed from outside
    FirstGuidedErrorShown,   // the first guided BugRush game put up its fixed error
    SecondGuidedErrorShown,  // the second guided BugRush game put up its fixed error
    GuidedErrorAnswered,     // the player answered a guided game's fixed error
    BugRushButtonTapped,     // the desktop's BugRush button opened the game
    BugRushMenuShown,        // BugRush's menu of game lengths is on screen
    ShortBugRushChosen,      // the 20-second game was picked from BugRush's menu
    PartsArrived,            // the machine's first parts have flown into My Computer
    ServerIconTapped,        // the desktop's server icon opened a new server
    ServerStarted,           // a new server's boot sequence has finished
    ServerSucceeded,         // the server's state turned to success
    ServerCleared,           // the server's last error was answered
    TimeLapseChosen,         // the player took the time-lapse from its note
    TutorialOverSeen,        // the player closed the note that ends the walk-through
};

// The channel of game events. Listeners are told in the order they subscribed; one removed during a
// notification is not told.
class GameEvents {
public:
    using Listener = std::function<void(GameEvent)>;

    // Listens for as long as it lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Cancel(); }
        void Cancel();

    private:
        friend class GameEvents;
        explicit Subscription(std::uint64_t id) : id_(id) {}
        std::uint64_t id_ = 0;
    };

    [[nodiscard]] static Subscription Subscribe(Listener listener);
    static void Raise(GameEvent event);
};
