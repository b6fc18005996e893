#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Node;
class Camera;
class BoxCollider2D;

// What a 2D hit test found: the collider and the world point tested.
struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point;
    explicit operator bool() const { return collider != nullptr; }
};

// Hit tests against the box colliders of the active scene objects.
namespace Physics2D {
// Every active, enabled collider under `root` whose box holds the world point, front-most first: the
// smallest z first; among equal z, the one drawn later (later in tree order) first.
std::vector<BoxCollider2D*> OverlapPointAll(Node& root, Vec2 worldPoint);
// The front-most of those, or nullptr.
BoxCollider2D* OverlapPoint(Node& root, Vec2 worldPoint);
// The ray from the camera through a screen point (pixels, origin bottom-left): the camera is
// orthographic and sees every depth, so this is the front-most collider at the world point under it.
RaycastHit2D Raycast(Node& root, const Camera& camera, Vec2 screenPoint);
// The same on the engine's scene with the main camera; no hit without a camera.
RaycastHit2D Raycast(Vec2 screenPoint);
}  // namespace Physics2D

}  // namespace platform
