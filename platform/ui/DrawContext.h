#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

class Node;

// What a component needs to draw itself: the renderer, its node's screen rectangle, inherited alpha.
class DrawContext {
public:
    DrawContext(Renderer& renderer, const Node& node, Rect rect, float alpha, float unitScale)
        : renderer(renderer), node(node), rect(rect), alpha(alpha), unitScale(unitScale) {}
    Renderer& renderer;
    const Node& node;
    Rect rect;        // pixels
    float alpha;      // product of the transparency groups above
    float unitScale;  // pixels per layout unit
    // The width of one bevel line in pixels: whole pixels, never wider than the layout allows, so that
    // chrome two lines deep fits the two layout units that templates leave for it at every scale.
    float EdgePixels() const { return std::max(1.f, std::floor(unitScale)); }
};

}  // namespace platform
