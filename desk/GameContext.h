#pragma once
#include <vector>

class CommonAds;
class Data;
namespace platform {
class Random;
}

// What the entry object hands the game for as long as it lives: the saved state, the ads, the random
// source, and the game-wide managers, which begin fresh with it and end with it.
class GameContext {
    // First, so that it exists before the members below begin what they own.
    std::vector<void (*)()> ends_;

public:
    // Begins the ads fresh.
    GameContext(Data* data, platform::Random& random);
    // Ends every manager it owns, the last begun first, the ads last.
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The singletons T... belong to this context: one left from before it is ended now, the one made while
    // the context lives (on first use, as ever) is ended with it.
    template <class... T>
    void Own() {
        (OwnOne<T>(), ...);
    }

    Data* const data;  // nullptr when the main scene has none
    platform::Random& random;
    CommonAds& ads;

private:
    template <class T>
    void OwnOne() {
        T::EndInstance();
        ends_.push_back(&T::EndInstance);
    }
};
