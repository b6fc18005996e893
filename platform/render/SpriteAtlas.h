#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Math.h"

namespace platform {

class Renderer;
class Texture;

// One picture in an atlas: its texture, the rectangle in it, and slicing borders (left, top, right, bottom).
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect source;
    float border[4] = {0, 0, 0, 0};
    int Width() const { return int(source.w); }
    int Height() const { return int(source.h); }
};

// Sprite atlases at "SpriteAtlas/" + name: a JSON file naming the sprites, with either a PNG beside it
// ("rects": name → [x, y, w, h]) or pictures authored as text ("palette": char → colour, "pixels": name →
// rows). Each renderer keeps the atlases loaded with it (their textures are its own); a sprite found is
// valid until its atlas is released.
namespace SpriteAtlas {
// "Desktop/computer" → the sprite "computer" of the atlas "SpriteAtlas/Desktop"; nullptr when absent
// (one error line the first time).
const Sprite* Find(Renderer& renderer, std::string_view reference);
// Marks the start of a frame's drawing: atlases found from now on count as used in this frame.
void BeginDrawPass(Renderer& renderer);
// Forgets the atlases that nothing was found in since the last BeginDrawPass (they load again on use).
void ReleaseUnused(Renderer& renderer);
// How many atlases the renderer holds (tests).
size_t LoadedCount(const Renderer& renderer);
// Forgets every atlas of the renderer (they load again on use).
void Clear(Renderer& renderer);

// Names looked up by a view of them, with no string made for it (every sprite drawn is found by name).
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// A renderer's loaded atlases.
class Cache {
public:
    Cache();
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    struct Atlas;

private:
    friend const Sprite* Find(Renderer&, std::string_view);
    friend void BeginDrawPass(Renderer&);
    friend void ReleaseUnused(Renderer&);
    friend size_t LoadedCount(const Renderer&);
    friend void Clear(Renderer&);
    ByName<std::unique_ptr<Atlas>> atlases_;
    std::unordered_set<std::string> reported_;
    uint64_t pass_ = 1;
};
}  // namespace SpriteAtlas

}  // namespace platform
