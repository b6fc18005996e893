#pragma once
#include <vector>

#include "desk/CurrentOne.h"
#include "platform/core/Ref.h"

class CommonAds;
class Data;
namespace platform {
class Random;
}

// What the entry object hands the game for as long as it lives: the saved state, the ads, the random
// source, and the game-wide managers, which begin fresh with it and end with it. The game reads those
// three through the current context; a test that stands for the entry object makes its own, with its own
// random source or ad network.
class GameContext : public CurrentOne<GameContext> {
    // First, so that it exists before the members below begin what they own.
    std::vector<void (*)()> ends_;

public:
    // Begins the ads fresh and becomes the current context.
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

    // The saved state, held by a handle: nullptr when there is none, or once its component has gone (the
    // managers outlive the main scene's nodes at the end).
    Data* SavedData() const { return data_.Get(); }
    void SetData(Data* data);

    platform::Random& random;
    // The ads, which begin and end with the context; a test sets their ad network with SetSdk.
    CommonAds& Advertising() const;

    // What the game reads through the current context. Without one (a window tested on its own): no saved
    // state, the engine's random source and the ads as they stand.
    static Data* Saved();
    static platform::Random& Rng();
    static CommonAds& Ads();
    // The setup wizard has never been completed on this device.
    static bool SetupDue();

private:
    template <class T>
    void OwnOne() {
        T::EndInstance();
        ends_.push_back(&T::EndInstance);
    }

    platform::Ref<Data> data_;
};
