#pragma once
#include <memory>

#include "desk/GameContext.h"
#include "desk/GameEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/core/SystemLanguage.h"
#include "platform/ui/Canvas.h"

class Data;

// The entry object: runs the start-up sequence in its fixed order, owns the context the game-wide managers
// live in, forwards the frame ticks to the open mini-game and tells the server simulation when the app
// comes back to the foreground.
class Game : public platform::Component, public GameEntry {
public:
    static inline Game* Instance = nullptr;

    Data* data = nullptr;  // designer-set: the saved state's component on the main scene
    // Set to English at start-up and never changed.
    platform::SystemLanguage language = platform::SystemLanguage::English;
    platform::Canvas* uiCanvas = nullptr;

    // Makes the main scene (the desktop and this entry object) from its template.
    static void LoadMainScene();

    void EnterGameModeBackgroundRun() override;
    // Marks the saved server as started now (start and last-solve times), with no crash and no errors of an
    // earlier server, and writes it.
    void CreateServerData();
    void EnterGameModeBugRushFirstTime() override;
    // Whether the device reaches the network through a local-area network rather than mobile data.
    bool IsWifiNetwork() const override;
    platform::Canvas* ScreenCanvas() const override { return uiCanvas; }
    platform::Component& RoutineHost() override { return *this; }

    TEMPLATE_FIELDS;
    // An open mini-game gets every frame and physics tick.
    bool NeedsTicks() const override;

protected:
    // Start-up, in exactly this order.
    void Awake() override;
    // The first frame: the setup wizard when it is due, and the start-server hint.
    void Start() override;
    // Both ticks go to the open mini-game.
    void Update() override;
    void FixedUpdate() override;
    // Back in the foreground outside a mini-game: the server catches up on the time spent away.
    void OnApplicationPause(bool paused) override;
    // Ends the game-wide managers with the context.
    void OnDestroy() override;

private:
    // What this entry object hands the game; the managers in it live as long as it does.
    std::unique_ptr<GameContext> context_;
    // The server follows the switch to and from the mini-games for as long as this entry object lives.
    platform::Subscription serverFollowsMiniGames_;
};
