#pragma once
// Shared set-up of the fuzz targets: the built assets, a quiet log and a scratch data folder in memory.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"

namespace fuzz {

inline void Setup() {
    platform::Resources::SetRoot(SITTER_FUZZ_ASSETS);
    platform::Log::SetQuiet(true);
    // In memory: the save loaders write their files atomically (with flushes) on every input.
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::filesystem::path data = base / ("sitter-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    platform::DataFolder::SetRoot(data);
}

// Takes every drawing call and draws nothing; text is measured as fixed-width glyphs.
class NullRenderer final : public platform::Renderer {
public:
    platform::Vec2 OutputSize() const override { return {1280, 720}; }
    void Begin(platform::Color) override {}
    void End() override {}
    void FillRect(const platform::Rect&, platform::Color) override {}
    void FillTriangles(const platform::Vertex*, int) override {}
    std::shared_ptr<platform::Texture> LoadTexture(std::string_view) override { return nullptr; }
    std::shared_ptr<platform::Texture> CreateTexture(int w, int h, const uint32_t*) override {
        auto t = std::make_shared<platform::Texture>();
        t->width = w;
        t->height = h;
        return t;
    }
    void DrawTexture(const platform::Texture&, const platform::Rect&, const platform::Rect&,
                     platform::Color) override {}
    platform::Vec2 MeasureText(std::string_view text, const platform::TextStyle& s, float) override {
        return {float(text.size()) * s.size * 0.6f, s.size};
    }
    void DrawText(std::string_view, const platform::Rect&, const platform::TextStyle&) override {}
    void PushClip(const platform::Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    void ReleaseUnused() override {}
};

}  // namespace fuzz
