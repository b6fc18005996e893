/*
 * Translates one SDL event per call into calls on the main loop, and returns false only for
 * SDL_QUIT. Pointer positions leave here in drawn pixels, whether SDL gave them as window points
 * (mouse) or as fractions of the window (fingers). Pointer id 0 stands for the mouse and ids from
 * 1 up for fingers, so the two never collide. Lifecycle and window events become pause, resize,
 * density and redraw calls, and event types without a case are ignored.
 */
#include "platform/sdl/SdlEvents.h"

#include "platform/app/Engine.h"
#include "platform/app/MainLoop.h"
#include "platform/input/PointerEvent.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

bool DeliverSdlEvent(MainLoop& loop, SdlWindow& window, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                // Mouse positions come in window points: at a pixel scale of 2, a click at (100,
                // 50) is passed on as (200, 100).
                Vec2 k = window.PixelScale();
                loop.Pointer(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                     {e.button.x * k.x, e.button.y * k.y},
                     0,
                     true});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering sends no moves.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            {
                Vec2 k = window.PixelScale();
                loop.Pointer({PointerEvent::Type::Move, {e.motion.x * k.x, e.motion.y * k.y}, 0, true});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions run from 0 to 1 across the window: x = 0.5 on an 800 pixel wide
            // output becomes 400.
            Vec2 size = window.OutputSize();
            auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
            // The low 16 bits plus one give ids 1 to 65536, which keeps 0 free for the mouse.
            loop.Pointer({type,
                          {e.tfinger.x * size.x, e.tfinger.y * size.y},
                          1 + int(e.tfinger.fingerId & 0xffff),
                          true});
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            loop.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            loop.SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    loop.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    loop.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may never reach a window that lost focus, so a press in progress
                    // is cancelled here.
                    if (Engine::Get().Input().Down())
                        loop.Pointer({PointerEvent::Type::Cancel, {0, 0}, 0, true});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Must come before OutputSize is read: a software renderer keeps its old
                    // framebuffer until Resize hands it the new one.
                    window.Resize();
                    loop.Resized(window.OutputSize());
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    loop.DensityChanged(window.Density());
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    loop.RedrawAll();
                    break;
            }
            break;
    }
    return true;
}

}  // namespace platform
