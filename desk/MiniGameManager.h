#pragma once
#include <functional>
#include <memory>

#include "desk/IMiniGame.h"
#include "desk/IMiniGameListener.h"
#include "foundation/SingletonClass.h"
#include "platform/core/Subscription.h"

// The one open mini-game, and the switch of the whole game between the desktop and a mini-game. Whoever
// must follow the switch (the desktop, the hardware shop, the server run) listens; the manager reaches into
// no one.
class MiniGameManager : public SingletonClass<MiniGameManager> {
public:
    IMiniGame* Current() const { return miniGame; }
    // A mini-game is current and its type is not None.
    bool InGame() const { return miniGame && miniGame->Type() != EMiniGame::None; }

    // Called by a mini-game screen when it starts; the screen stays owned by its node.
    void EnterGame(IMiniGame* game);
    // The same for a mini-game that is a plain object: the manager keeps it alive until it is left.
    void EnterGame(std::unique_ptr<IMiniGame> game);
    // Called by the current mini-game once it has closed itself.
    void OnCurrentMiniGameExit();
    // Closes the current mini-game from outside; nothing when there is none.
    void ExitCurrentMiniGame();

    // The listener is told, in the order of subscribing, while the handle lives; one removed during a
    // notification is not told again. Subscribing one twice is a fault: logged, and an empty handle.
    platform::Subscription AddListener(IMiniGameListener* listener);

    // The entry object's frame and physics ticks.
    void OnUpdate();
    void OnFixedUpdate();

private:
    friend class SingletonClass<MiniGameManager>;
    MiniGameManager() = default;
    // Forgets the current mini-game; an owned one is freed later, as its own code may still be running.
    void ClearCurrent();
    static void ReleaseMemory();
    using Tell = std::function<void(IMiniGameListener&)>;
    void Notify(const Tell& tell) { listeners_.Notify(tell); }

    IMiniGame* miniGame = nullptr;
    std::unique_ptr<IMiniGame> owned_;
    std::unique_ptr<IMiniGame> retired_;
    platform::Listeners<const Tell&> listeners_;
};
