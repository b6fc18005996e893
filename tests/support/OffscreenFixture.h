#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>
#include <vector>

#include "platform/render/OffscreenRenderer.h"
#include "tests/support/EngineFixture.h"

// A running engine drawing offscreen on a 640 x 400 screen, with the pixels of its picture.
class OffscreenFixture : public EngineFixture {
protected:
    static constexpr int kW = 640, kH = 400;
    void SetUp() override {
        EngineFixture::SetUp();
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        engine->SetScreen({float(kW), float(kH)});
        renderer = std::make_unique<platform::OffscreenRenderer>(kW, kH);
        engine->SetRenderer(renderer.get());
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        renderer.reset();
        EngineFixture::TearDown();
    }
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> px;
        renderer->ReadPicture(px);
        return px;
    }
    std::unique_ptr<platform::OffscreenRenderer> renderer;
};
