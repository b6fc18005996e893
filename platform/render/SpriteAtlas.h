#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
// rows).
namespace SpriteAtlas {
// "Desktop/computer" → the sprite "computer" of the atlas "SpriteAtlas/Desktop"; nullptr when absent
// (one error line the first time).
const Sprite* Find(Renderer& renderer, std::string_view reference);
// Marks the start of a frame's drawing: atlases found from now on count as used in this frame.
void BeginDrawPass();
// Forgets the atlases that nothing was found in since the last BeginDrawPass (they load again on use).
void ReleaseUnused();
// How many atlases are loaded (tests).
size_t LoadedCount();
// Forgets every atlas (the renderer changed, or assets were released).
void Clear();
}  // namespace SpriteAtlas

}  // namespace platform
