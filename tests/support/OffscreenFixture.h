#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <vector>

#include "platform/render/OffscreenRenderer.h"
#include "tests/support/EngineFixture.h"

// Makes the engine draw a w x h screen offscreen, into the renderer returned.
inline std::unique_ptr<platform::OffscreenRenderer> DrawOffscreen(platform::Engine& engine, int w, int h) {
    SDL_Init(0);
    TTF_Init();
    engine.SetScreen({float(w), float(h)});
    auto renderer = std::make_unique<platform::OffscreenRenderer>(w, h);
    engine.SetRenderer(renderer.get());
    return renderer;
}

inline std::vector<uint32_t> PixelsOf(platform::OffscreenRenderer& renderer) {
    std::vector<uint32_t> px;
    renderer.ReadPicture(px);
    return px;
}

// A running engine drawing offscreen on a 640 x 400 screen, with the pixels of its picture.
class OffscreenFixture : public EngineFixture {
protected:
    static constexpr int kW = 640, kH = 400;
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = DrawOffscreen(*engine, kW, kH);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        renderer.reset();
        EngineFixture::TearDown();
    }
    std::vector<uint32_t> Pixels() { return PixelsOf(*renderer); }
    std::unique_ptr<platform::OffscreenRenderer> renderer;
};
