// libmain.so: the game as the library that SDL's Android activity loads; the activity calls SDL_main on
// its own thread once the app's window exists. Built on every platform, so that the library links and runs.
#include <SDL.h>
#include <SDL_main.h>

#include "app/GameMain.h"

extern "C" SDLMAIN_DECLSPEC int SDL_main(int argc, char* argv[]) {
    return GameMain(argc, argv);
}
