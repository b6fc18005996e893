// The frame cost of a BugRush game at its worst: the shipped desktop with the BugRush server window and
// 30 error windows piled on the desk panel, opened by the game's own error manager from the 20-second
// game's tuning. Layout plus a full redraw on the offscreen software renderer, and one frame of updates.
//   BugRushWindowsBench [--screenshot FILE] [benchmark options]
#include "bench/BenchMain.h"
#include "errors/ErrorControl.h"
#include "foundation/CoroutineManager.h"
#include "foundation/Localization.h"
#include "foundation/UIManager.h"
#include "minigames/bug_rush/BugRushConfig.h"
#include "minigames/bug_rush/BugRushErrorManager.h"
#include "minigames/bug_rush/ServerBugRush.h"
#include "model/ConfigGlobal.h"
#include "desk/FTUEManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTree.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace {

using namespace MiniGame::BugRush;
constexpr int kWindows = 30;

struct Game {
    Game(int w, int h) : renderer(w, h) {
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen({float(w), float(h)});
        engine->SetRenderer(&renderer);
        CoroutineManager::Instance().Initialize();
        Localization::Init(platform::SystemLanguage::English);
        auto scene = platform::Templates::Load("Scenes/Main");
        // The scene without its entry object, whose start-up (saves, services) a frame bench does not need.
        nlohmann::json root = {{"children", scene->root["children"]}};
        platform::Node* main =
            platform::Templates::Instantiate(platform::Templates::FromJson("Main", root), nullptr);
        UIManager::Instance().Init(main->Find("Canvas"), "UI/");
        global = main->AddComponent<ConfigGlobal>();
        global->totalErrors = 8;
        global->blueScreenScore = 100;
        ConfigGlobal::Instance = global;
        FTUEManager::Instance().SetCurStep(FTUEManager::Step::AllFinish);
        Frames(2);
        config = BugRushConfig::Load("Config/MiniGame/BugRush/LimitTime");
        manager = std::make_unique<BugRushErrorManager>(config, random);
        if (ServerBugRush* server = UIManager::Instance().ShowUIDeskPanel<ServerBugRush>()) {
            server->errorManager = manager.get();
            server->StartRoutine(server->StartServer(EGameMode::LimitTime, 20));
        }
        for (int i = 0; i < kWindows; ++i) {
            RTErrorData error = manager->CreateRandErrorData();
            manager->totalErrorScore += error.errorScore;
            manager->LoadErrorWindow(error, true);
        }
        Frames(60 * 6);  // past the fade-ins and the boot: clock, charts and count-down running
    }
    ~Game() { ConfigGlobal::Instance = nullptr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / 60));
            engine->Tick(1.0f / 60, engine->GetTime().realtimeSinceStartup + 1.0 / 60);
        }
    }
    platform::OffscreenRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
    ConfigGlobal* global = nullptr;
    platform::Random random{7};
    BugRushConfig config;
    std::unique_ptr<BugRushErrorManager> manager;
};

void LayoutAndDraw(benchmark::State& state) {
    Game game(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(game.engine->Draw(true));
    state.counters["pictures"] = double(platform::UiTree::KeptPictures());  // windows kept whole
    state.counters["windows"] = double(game.manager->ErrorControls().size());
}

void UpdateAndDrawChanges(benchmark::State& state) {
    // A frame as the game runs it: the clock text and the charts change, and only that is redrawn.
    Game game(1280, 720);
    for (auto _ : state) {
        game.Frames(1);
        benchmark::DoNotOptimize(game.engine->Draw(false));
    }
}

}  // namespace

BENCHMARK(LayoutAndDraw)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateAndDrawChanges)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [](const char* file) {
        Game game(1280, 720);
        game.engine->Draw(true);
        game.renderer.SaveScreenshot(file);
    });
}
