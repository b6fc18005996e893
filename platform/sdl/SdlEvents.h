#pragma once
#include <SDL.h>

namespace platform {

class MainLoop;
class SdlWindow;

// Hands one of SDL's events to the loop: the mouse acts as a finger and real touches as fingers (SDL's
// mouse copies of touches are skipped), the app's background and foreground, size changes and exposures.
// Returns false when the app should quit. The desktop window and the browser page share it.
bool DeliverSdlEvent(MainLoop& loop, SdlWindow& window, const SDL_Event& e);

}  // namespace platform
