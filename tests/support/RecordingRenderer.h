/*
 * Stands in for a real renderer by turning fill, triangle, texture and text calls into entries of
 * ops, which a test reads after drawing. Begin empties the list, so it holds the calls made since
 * the latest Begin. Clips are ignored, so recorded rectangles are the full ones requested.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

// A renderer that draws nothing and remembers what it was asked to draw, in order.
class RecordingRenderer : public platform::Renderer {
public:
    // Which fields count depends on kind: vertices is filled for Triangles alone, text for Text
    // alone, and rect stays default for Triangles.
    struct Op {
        enum Kind { Fill, Triangles, Texture, Text } kind;
        platform::Rect rect;
        platform::Color color;
        std::vector<platform::Vertex> vertices;
        std::string text;
    };
    std::vector<Op> ops;
    platform::Vec2 size{1280, 720};

    platform::Vec2 OutputSize() const override { return size; }
    void Begin(platform::Color) override { ops.clear(); }
    void End() override {}
    void FillRect(const platform::Rect& r, platform::Color c) override {
        ops.push_back({Op::Fill, r, c, {}, {}});
    }
    void FillTriangles(const platform::Vertex* v, int count) override {
        // Takes the first vertex's colour for the whole batch; a count of 0 gives a default colour
        // without reading v. The vertices are copied, so the entry outlives the caller's array.
        ops.push_back({Op::Triangles, {}, count ? v[0].color : platform::Color{}, {v, v + count}, {}});
    }
    std::shared_ptr<platform::Texture> LoadTexture(std::string_view) override { return nullptr; }
    // Keeps the size and drops the pixels.
    std::shared_ptr<platform::Texture> CreateTexture(int w, int h, const uint32_t*) override {
        auto t = std::make_shared<platform::Texture>();
        t->width = w;
        t->height = h;
        return t;
    }
    void DrawTexture(const platform::Texture&, const platform::Rect&, const platform::Rect& dst,
                     platform::Color tint) override {
        ops.push_back({Op::Texture, dst, tint, {}, {}});
    }
    platform::Vec2 MeasureText(std::string_view text, const platform::TextStyle& s, float) override {
        // A fixed estimate that needs no font: 0.6 of the size per byte, on one line. "abcd" at
        // size 20 measures 48 x 20; a multi-byte UTF-8 character counts once per byte.
        return {float(text.size()) * s.size * 0.6f, s.size};
    }
    void DrawText(std::string_view text, const platform::Rect& box, const platform::TextStyle& s) override {
        ops.push_back({Op::Text, box, s.color, {}, std::string(text)});
    }
    void PushClip(const platform::Rect&) override {}
    void PopClip() override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    void ReleaseUnused() override { ++releases; }
    int releases = 0;

    // The fills of exactly this colour, in drawing order.
    std::vector<platform::Rect> FillsOf(platform::Color c) const {
        // Copies the rectangles, so the result survives the next Begin.
        std::vector<platform::Rect> out;
        for (auto& op : ops)
            if (op.kind == Op::Fill && op.color == c) out.push_back(op.rect);
        return out;
    }
};
