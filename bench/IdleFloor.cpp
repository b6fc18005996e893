// The floor for idle figures: the least an SDL program with a window can do, waiting for its events. The
// benchmark script measures it beside the game, so the game's idle CPU and wake-ups read as multiples of it.
// It reports itself as the game does (SITTER_IDLE_REPORT, see platform/app/IdleMeter.h).
#include <SDL.h>

#include "platform/app/IdleMeter.h"

int main() {
    platform::IdleMeter::StartFromEnvironment();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
        platform::IdleMeter::CountLoopWake();
        if (e.type == SDL_WINDOWEVENT && renderer) {
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
