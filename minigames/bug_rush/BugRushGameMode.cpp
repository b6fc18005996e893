#include "minigames/bug_rush/BugRushGameMode.h"

#include <string>

#include "desk/GameContext.h"
#include "foundation/CoroutineManager.h"
#include "foundation/UIManager.h"
#include "minigames/bug_rush/BugRushTicks.h"
#include "platform/app/Engine.h"

namespace MiniGame::BugRush {

BugRushGameMode::BugRushGameMode(EGameMode gameMode)
    : random_(GameContext::Rng().Engine()()),
      config(BugRushConfig::Load("Config/MiniGame/BugRush/" + std::string(GameModeName(gameMode)))),
      errorManager(config, random_),
      gameMode_(gameMode) {}

BugRushGameMode::~BugRushGameMode() {
    if (startRoutine_) CoroutineManager::Instance().Stop(startRoutine_);
}

void BugRushGameMode::BeginStartRoutine() {
    startRoutine_ = CoroutineManager::Instance().Start(StartRoutine());
}

platform::Routine BugRushGameMode::OpenServer(int scoreUpdateInterval, int limitSec) {
    ServerBugRush* window = UIManager::Instance().ShowUIDeskPanel<ServerBugRush>();
    server = window;
    if (!window) co_return;
    window->errorManager = &errorManager;
    window->scoreUpdateInterval = scoreUpdateInterval;
    // The boot runs on the window, so that it ends with the window; this routine waits for it.
    co_await platform::WaitRoutine(window->StartRoutine(window->StartServer(gameMode_, limitSec)));
}

bool BugRushGameMode::OnUpdate() {
    ServerBugRush* window = server.Get();
    if (!window || !window->isServerStart) return false;
    const double deltaTime = platform::Engine::Get().GetTime().deltaTime;
    _realTime += deltaTime;
    _deltaTime += deltaTime * currentTimeScale;
    // A tick that ends the game drops the ticks still due: nothing opens after the blue screen.
    BugRushTicks::RunDueTicks(_deltaTime, [this] {
        RandErrorTick(BugRushTicks::TickSeconds);
        if (ServerBugRush* w = server.Get()) w->UpdateStability(errorManager.totalErrorScore);
        return !blueScreen.Get();
    });
    return true;
}

void BugRushGameMode::RandErrorTick(double step) {
    // Without kinds (logged when the tuning was read) a tick has nothing to open.
    if (BugRushTicks::ErrorTick(config, step, _noErrorSec, random_) && !config.errorDatas.empty())
        CreateRandError();
}

void BugRushGameMode::CountDown(int limit) {
    const double remaining = limit - _realTime;
    if (ServerBugRush* window = server.Get()) window->UpdateCountDown(static_cast<int>(remaining));
    if (remaining < 0 && !blueScreen.Get()) ShowBlueScreen();
}

void BugRushGameMode::OpenBlueScreen(int serverRunTime, BlueScreenLimitTime::BlueScreenSource source,
                                     int timeLimit) {
    BlueScreenLimitTime* screen = UIManager::Instance().ShowUI<BlueScreenLimitTime>();
    blueScreen = screen;
    if (screen) screen->Init(serverRunTime, errorManager.totalSolvedErrorScore, source, timeLimit);
}

void BugRushGameMode::Exit() {
    if (startRoutine_) {
        CoroutineManager::Instance().Stop(startRoutine_);
        startRoutine_ = {};
    }
    // Windows left open when the game is closed from outside report to this mode's manager: they go too.
    errorManager.DestroyErrors();
    if (ServerBugRush* window = server.Get()) {
        window->errorManager = nullptr;
        window->GetNode()->Destroy();
    }
    server = nullptr;
    HideBlueScreen();
}

void BugRushGameMode::HideBlueScreen() {
    if (BlueScreenLimitTime* screen = blueScreen.Get()) screen->GetNode()->Destroy();
    blueScreen = nullptr;
}

}  // namespace MiniGame::BugRush
