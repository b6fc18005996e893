#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/render/OffscreenRenderer.h"

// Draws the engine's scene offscreen, as the headless game does, and writes it as a PNG for a person to
// look at (the file name is printed); the picture itself is not compared with anything.
class OffscreenPicture {
public:
    explicit OffscreenPicture(platform::Engine& engine) : engine_(engine) {
        SDL_Init(0);
        TTF_Init();
        platform::Vec2 size = engine.ScreenSize();
        renderer_ = std::make_unique<platform::OffscreenRenderer>(int(size.x), int(size.y));
        engine.SetRenderer(renderer_.get());
    }
    ~OffscreenPicture() {
        engine_.SetRenderer(nullptr);
        renderer_.reset();
    }
    // Returns whether the picture was written.
    bool Save(const std::string& name) {
        engine_.Draw(true);
        auto dir = std::filesystem::temp_directory_path() / "sitter-test-pictures";
        std::filesystem::create_directories(dir);
        auto file = dir / name;
        bool ok = renderer_->SaveScreenshot(file);
        if (ok) std::printf("picture: %s\n", file.c_str());
        return ok;
    }

private:
    platform::Engine& engine_;
    std::unique_ptr<platform::OffscreenRenderer> renderer_;
};
