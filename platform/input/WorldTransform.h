#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Node;

// Where scene (non-UI) objects are in the world. A node's world position is its parent's world position
// plus its local position scaled by the parent's world scale. A scene object hung under a UI node (a
// node with a layout rectangle, or a canvas) is anchored there: that UI node's on-screen centre, seen by
// the main camera, is its world origin, so the object follows the window it lies in; with a WorldFit it
// is also scaled to fit that node's rectangle. The camera itself (and what hangs below it) is the
// exception: under a UI node it keeps its local position from the origin.
namespace WorldTransform {
Vec3 Position(const Node& node);
// Product of the local scales (x and y) from the world origin down.
Vec2 Scale(const Node& node);
// True for a node that takes part in UI layout (it has a layout rectangle or a canvas).
bool IsUiNode(const Node& node);
// Scene objects (nodes that are not UI) form world groups: a group is a maximal subtree of them, hung
// under the scene root or under a UI node. True for the top node of one.
bool IsWorldGroupTop(const Node& node);

// While a pass is open (the engine opens one for each frame it draws, from its damage to its last picture),
// each node's world place is worked out once and kept: drawing and marking ask for the same places many
// times and move nothing. A place that does change meanwhile (Node::PlaceChanges) drops what was kept.
// Passes nest; outside one, every place is worked out afresh.
class Pass {
public:
    Pass();
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    // While a pass is open, a number that stays the same as long as no place changes (what is worked out
    // from places may be kept under it); 0 outside a pass.
    static uint64_t Stamp();
};
}  // namespace WorldTransform

}  // namespace platform
