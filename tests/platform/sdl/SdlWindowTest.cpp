#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "platform/render/SpriteAtlas.h"
#include "tests/support/EngineFixture.h"

using namespace platform;

namespace {

// A real window: on the display when there is one (CTest runs this under Xvfb as well), else on SDL's
// window-less "dummy" driver, which still gives the window a framebuffer and resize events.
class SdlWindowTest : public EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        TTF_Init();
        // Set when CTest runs the test on Xvfb: the window must then be a real X window.
        if (const char* want = std::getenv("SITTER_TEST_VIDEO_DRIVER")) {
            ASSERT_STREQ(SDL_GetCurrentVideoDriver(), want);
        }
    }
    void TearDown() override {
        EngineFixture::TearDown();
        TTF_Quit();
        SDL_Quit();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    }

    // Lets the window system deliver what the last change caused, the way the game's loop does.
    void Pump(SdlWindow& window) {
        SDL_Event e;
        for (int i = 0; i < 20; ++i) {
            while (SDL_PollEvent(&e))
                if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                  e.window.event == SDL_WINDOWEVENT_RESIZED)) {
                    window.Resize();
                    engine->SetScreen(window.OutputSize());
                }
            SDL_Delay(5);
        }
    }
};

// Resizing remakes the framebuffer and the software renderer drawing into it: the textures of the old one
// (the atlases' pictures, text lines) go exactly once, and drawing goes on with new ones. SDL reports a
// texture freed twice as an invalid parameter; ASan reports any double free or use after free.
TEST_P(SdlWindowTest, ResizingTheWindowRepeatedlyFreesEveryTextureOnceAndKeepsDrawing) {
    std::string error;
    auto window = SdlWindow::Open("Resize test", {640, 400}, GetParam(), error);
    ASSERT_NE(window, nullptr) << error;
    engine->SetRenderer(&window->Renderer());
    engine->SetScreen(window->OutputSize());
    ASSERT_NE(Instantiate("Pictures", R"({"components": [{"type": "Canvas", "scaleWithScreen": false}],
        "children": [
          {"name": "logo", "rect": {"preset": "top-left", "pos": [10, 10], "size": [40, 40]},
           "components": [{"type": "Image", "sprite": "Desktop/start_logo"}]},
          {"name": "check", "rect": {"preset": "top-left", "pos": [60, 10], "size": [16, 16]},
           "components": [{"type": "Image", "sprite": "Retro/check"}]},
          {"name": "caption", "rect": {"preset": "top-left", "pos": [10, 60], "size": [300, 20]},
           "components": [{"type": "Label", "text": "Resize me", "size": 14}]}]})"),
              nullptr);
    const int sizes[][2] = {{800, 500}, {500, 340}, {1024, 700}, {640, 400}, {900, 360}, {700, 650}};
    for (auto& size : sizes) {
        SDL_ClearError();
        engine->Draw(true);
        window->Present();
        EXPECT_EQ(SpriteAtlas::LoadedCount(window->Renderer()), 2u);
        SDL_SetWindowSize(window->Native(), size[0], size[1]);
        Pump(*window);
        engine->Draw(true);
        window->Present();
        std::string sdlError = SDL_GetError();
        EXPECT_EQ(sdlError.find("invalid"), std::string::npos) << "after resizing to " << size[0] << "x"
                                                                << size[1] << ": " << sdlError;
    }
    Vec2 shown = window->OutputSize();
    EXPECT_EQ(engine->ScreenSize(), shown);
    if (window->Software()) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window->Native(), &w, &h);
        EXPECT_EQ(shown, Vec2(float(w), float(h))) << "the software renderer draws the whole new framebuffer";
    }
    engine->SetRenderer(nullptr);
    window.reset();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlWindowTest, ::testing::Values("software", "accelerated"));

}  // namespace
