#include "platform/headless/HeadlessDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/PrintUrlOpener.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/services/Links.h"

namespace platform {

int RunHeadless(const LaunchOptions& options, const GameEntry& entry) {
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        std::string error;
        auto text = ScriptRunner::ReadScript(options.script, error);
        if (!text) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return ScriptRunner::kScriptError;
        }
        script = ScriptRunner::Parse(*text, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return ScriptRunner::kScriptError;
        }
    }

    Links::SetOpener(std::make_unique<PrintUrlOpener>());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    int status = 0;
    {
        TimePoint start = options.clock ? *options.clock : std::chrono::system_clock::now();
        uint64_t seed = options.seed ? *options.seed : 1;
        Engine engine(std::make_unique<VirtualClock>(start), seed);
        engine.SetScreen(options.size);
        SdlRenderer renderer(int(options.size.x), int(options.size.y));
        engine.SetRenderer(&renderer);

        const float dt = options.dt;
        double realtime = 0;
        auto frame = [&] {
            engine.GetClock().Advance(std::chrono::duration<double>(dt));
            realtime += dt;
            engine.Tick(dt, realtime);
        };
        entry();
        frame();
        // SDL does not report the app coming to the foreground at launch; the game hears it once here.
        engine.Pause(false);
        if (script)
            status = script->Run(engine, renderer, dt, frame);
        else
            engine.Draw(true);
        SpriteAtlas::Clear();
    }
    Log::CloseFile();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace platform
