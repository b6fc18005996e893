#pragma once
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
};

}  // namespace platform
