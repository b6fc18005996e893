#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace platform {

class Node;
class Renderer;
class WorldPlaces;

// How scene objects are drawn among the UI. Scene objects (nodes without a layout rectangle) form
// world groups (`WorldTransform::IsWorldGroupTop`). The UI draw pass draws a whole group, through the
// main camera, when it reaches the group's top node (the engine installs `DrawGroup` as the UI's world
// pass): a group outside every canvas is drawn under the UI, one inside a window is drawn at the
// window's place in the UI order (above what comes before it, below later windows and dialogs), and
// inside the UI clips above it.
namespace WorldView {
// Draws the group's drawables by sorting order, then z, then tree order; those wholly outside the clip
// are only placed. Nothing without a camera.
void DrawGroup(Node& top, Renderer& renderer, float alpha, const Rect& clip);
// Where a scene object and its shown children are on the screen through the main camera (pixels, origin
// top-left); nullopt for a UI node, or when nothing of it is drawn or there is no camera.
std::optional<Rect> ScreenBounds(const Node& node);
// The part of the screen a scene object's drawing shows in: the screen, inside every UI node above it that
// clips its children.
Rect View(const Node& node, Vec2 screen);
// Where scene objects were drawn last and are drawn now, for the scene's marks (the engine installs it):
// each drawable keeps the place the world pass last drew it at. A node that holds a camera moves
// everything seen through it.
const WorldPlaces& Places();
}  // namespace WorldView

}  // namespace platform
