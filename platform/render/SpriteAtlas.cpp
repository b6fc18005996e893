/*
 * Turns sprite references into sprites, loading each atlas from JSON the first time one is asked
 * for. Find splits the reference, takes the atlas from the renderer's cache or has LoadAtlas build
 * it, and stamps it with the current pass number. BeginDrawPass advances that number, and
 * ReleaseUnused drops atlases whose stamp is behind it, so a release belongs after a frame's
 * drawing: right after BeginDrawPass it would drop everything.
 */
#include "platform/render/SpriteAtlas.h"

#include <fmt/format.h>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace platform::SpriteAtlas {

struct Cache::Atlas {
    ByName<Sprite> sprites;
    uint64_t lastPass = 0;
};

// Defined here, where Atlas is complete: the cache's unique_ptr needs the full type to delete it.
Cache::Cache() = default;
Cache::~Cache() = default;

namespace {

// RGBA32 is the byte order R, G, B, A in memory.
bool ParsePixelColor(const std::string& s, uint32_t& rgba) {
    Color c;
    if (!ParseColor(s, c)) return false;
    uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    // Copying bytes rather than shifting keeps the memory order the same on little- and big-endian
    // machines.
    std::memcpy(&rgba, bytes, 4);
    return true;
}

// Anything but an array of four leaves the borders at zero; an element that is no number counts as
// 0, so [4, "x", 4, 4] gives 4, 0, 4, 4.
void ReadBorder(const nlohmann::json& j, Sprite& s) {
    if (j.is_array() && j.size() == 4)
        for (int i = 0; i < 4; ++i) s.border[i] = j[i].is_number() ? j[i].get<float>() : 0;
}

// Returns null when the atlas as a whole can't be used; a bad sprite is only skipped. An atlas may
// have both "rects" and "pixels", and a name in both ends up with its pixels version, stored
// later.
std::unique_ptr<Cache::Atlas> LoadAtlas(Renderer& renderer, const std::string& name) {
    std::string path = "SpriteAtlas/" + name;
    std::string error;
    auto j = Resources::LoadJson(path, &error);
    if (!j) {
        Log::Error(error.empty() ? fmt::format("sprite atlas {} not found", path)
                                 : fmt::format("sprite atlas {} is not valid JSON: {}", path, error));
        return nullptr;
    }
    if (!j->is_object()) {
        Log::Error(fmt::format("sprite atlas {} is not a JSON object", path));
        return nullptr;
    }
    auto atlas = std::make_unique<Cache::Atlas>();
    // Outlives the lambda's calls because group returns references to it.
    const nlohmann::json noMembers = nlohmann::json::object();
    auto group = [&](const char* key) -> const nlohmann::json& {
        auto it = j->find(key);
        if (it == j->end()) return noMembers;
        if (!it->is_object()) {
            Log::Error(fmt::format("sprite atlas {}: \"{}\" is not an object", path, key));
            return noMembers;
        }
        return *it;
    };
    const nlohmann::json& borders = group("borders");
    const int maxSide = renderer.MaxTextureSize();
    if (j->contains("rects")) {
        auto texture = renderer.LoadTexture(path);
        if (!texture) {
            Log::Error(fmt::format("sprite atlas {} has no picture", path));
            return nullptr;
        }
        for (auto& [spriteName, r] : group("rects").items()) {
            bool numbers = r.is_array() && r.size() == 4;
            // Testing the flag first keeps r[i] from being reached when r is not an array of four.
            for (size_t i = 0; numbers && i < 4; ++i) numbers = r[i].is_number();
            if (!numbers) {
                Log::Error(fmt::format("sprite {}/{}: the rectangle is not [x, y, w, h]", name, spriteName));
                continue;
            }
            Sprite s;
            s.texture = texture;
            s.source = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
            if (borders.contains(spriteName)) ReadBorder(borders[spriteName], s);
            atlas->sprites[spriteName] = s;
        }
    }
    if (j->contains("pixels")) {
        // Dots and spaces are transparent unless the palette redefines them.
        std::unordered_map<char, uint32_t> palette{{'.', 0u}, {' ', 0u}};
        for (auto& [key, value] : group("palette").items()) {
            uint32_t rgba;
            // Rows are read byte by byte, so a key longer than one byte, such as a non-ASCII
            // character in UTF-8, could never match and is passed over.
            if (key.size() == 1 && value.is_string() && ParsePixelColor(value.get<std::string>(), rgba))
                palette[key[0]] = rgba;
        }
        for (auto& [spriteName, rows] : group("pixels").items()) {
            if (!rows.is_array() || rows.empty()) continue;
            bool texts = true;
            size_t w = 0;
            for (auto& row : rows) {
                texts = texts && row.is_string();
                // The longest row sets the width: rows "ab" and "abcd" give 4, and the first row's
                // last two pixels stay transparent. After a row that is no text, get_ref is not
                // called again, as it throws on the wrong type.
                if (texts) w = std::max(w, row.get_ref<const std::string&>().size());
            }
            if (!texts) {
                Log::Error(fmt::format("sprite {}/{}: the pixel rows are not all texts", name, spriteName));
                continue;
            }
            const size_t h = rows.size();
            // Checked before the buffer is allocated and the sizes are narrowed to int.
            if (w == 0 || w > size_t(maxSide) || h > size_t(maxSide)) {
                Log::Error(fmt::format("sprite {}/{} is {}x{} pixels: the largest picture is {}x{}", name,
                                       spriteName, w, h, maxSide, maxSide));
                continue;
            }
            std::vector<uint32_t> px(w * h, 0u);
            std::string missing;  // the colours the palette lacks, each reported once for the sprite
            for (size_t y = 0; y < h; ++y) {
                const std::string& row = rows[y].get_ref<const std::string&>();
                for (size_t x = 0; x < row.size(); ++x) {
                    auto it = palette.find(row[x]);
                    if (it == palette.end()) {
                        if (missing.find(row[x]) == std::string::npos) missing += row[x];
                        continue;
                    }
                    px[y * w + x] = it->second;
                }
            }
            if (!missing.empty())
                Log::Error(fmt::format("sprite {}/{} uses colour{} '{}' that the palette lacks", name,
                                       spriteName, missing.size() > 1 ? "s" : "", missing));
            Sprite s;
            s.texture = renderer.CreateTexture(int(w), int(h), px.data());
            s.source = {0, 0, float(w), float(h)};
            if (borders.contains(spriteName)) ReadBorder(borders[spriteName], s);
            atlas->sprites[spriteName] = s;
        }
    }
    return atlas;
}

}  // namespace

// The last slash divides the reference, so "A/B/c" is sprite "c" of atlas "A/B". The pointer
// survives later loads, since unordered_map doesn't move its elements.
const Sprite* Find(Renderer& renderer, std::string_view reference) {
    Cache& cache = renderer.Atlases();
    size_t slash = reference.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    const std::string_view atlasName = reference.substr(0, slash), spriteName = reference.substr(slash + 1);
    auto it = cache.atlases_.find(atlasName);
    if (it == cache.atlases_.end()) {
        std::string name(atlasName);
        // A failed load is stored as null, so it isn't retried and logged at every draw.
        it = cache.atlases_.emplace(name, LoadAtlas(renderer, name)).first;
    }
    if (!it->second) return nullptr;
    // Stamped before the sprite is looked up, so even a missing name keeps the atlas in use.
    it->second->lastPass = cache.pass_;
    auto s = it->second->sprites.find(spriteName);
    if (s == it->second->sprites.end()) {
        // The reported names outlast Clear and ReleaseUnused, so reloading an atlas doesn't repeat
        // the error.
        if (cache.reported_.insert(std::string(reference)).second)
            Log::Error(fmt::format("sprite {} not found", reference));
        return nullptr;
    }
    return &s->second;
}

void BeginDrawPass(Renderer& renderer) {
    ++renderer.Atlases().pass_;
}

void ReleaseUnused(Renderer& renderer) {
    Cache& cache = renderer.Atlases();
    // Failed loads go too, which lets the next Find try them again.
    std::erase_if(cache.atlases_, [&](auto& kv) { return !kv.second || kv.second->lastPass < cache.pass_; });
}

// Failed loads still held as null are counted as well.
size_t LoadedCount(const Renderer& renderer) {
    return renderer.Atlases().atlases_.size();
}

void Clear(Renderer& renderer) {
    renderer.Atlases().atlases_.clear();
}

}  // namespace platform::SpriteAtlas
