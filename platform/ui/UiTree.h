#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Node;
class Renderer;

// The passes over the UI tree: layout (screen rectangles), drawing (later children above), hit testing.
namespace UiTree {
// Where a node with a layout rectangle lies inside a parent rectangle (pixels, with the parent's pixels
// per layout unit), from its layout as it is now.
Rect PlaceInParent(const Node& node, const Rect& parent, float parentUnit);
// Moves a UI node (by its anchored position) so that its rectangle lies inside its parent's; a node
// larger than its parent keeps its top-left corner inside.
void KeepInsideParent(Node& node);
// A finger's size: every control a finger presses takes presses over at least this many dp each way.
constexpr float kTouchDp = 48;
// Computes every node's screen rectangle and unit scale for a screen of this size and density (pixels per
// dp), and each control's touch rectangle: grown to kTouchDp around it where it is drawn smaller, less
// what a neighbouring control in the same window is nearer to (the gap between them is split in the
// middle), and inside the scroll views that clip it (at the screen's edge it may reach past it).
// Only what changed since the last pass over the same tree is laid out again: a subtree that counted a
// change (Node::SubtreeChanges) or lies under a node that moved, and touch is placed again when a
// rectangle, what makes a node pressable or the tree's shape changed. Everything is laid out for a tree in
// no scene (no change is counted there), for another tree, screen size or density.
void Layout(Node& root, Vec2 screen, float density = 1);
// The same pass over every node, whatever changed: what Layout must give (the layout check's reference).
void LayoutWhole(Node& root, Vec2 screen, float density = 1);
// A node a finger can press: a pointer handler with a raycast target on the node itself.
bool IsPressable(const Node& node);
// The parts of the area that the root's subtree does not surely paint opaque (as of the last layout pass):
// only they need clearing before a frame is drawn there.
std::vector<Rect> Uncovered(const Node& root, const Rect& area);
// Draws every active node in tree order; with a clip, only what lies in it (the renderer clips to it).
void Draw(Node& root, Renderer& renderer);
void Draw(Node& root, Renderer& renderer, const Rect& clip);
// An unchanged window is kept by the renderer (when it keeps pictures) as a picture, or as pictures of
// the parts of it in view when it is mostly covered, and copied instead of drawn again; a marked change
// in it or above it, a move or a new size makes it drawn anew. A whole frame drops the pictures of the windows it did not draw.
// The same as Draw, every window drawn as it is now: what the kept pictures must match.
void DrawWithoutPictures(Node& root, Renderer& renderer);
// Draws every active node in tree order, hidden or not, without pictures: the plain picture that the
// passes above, which skip what later opaque nodes cover, must match pixel for pixel.
void DrawEverything(Node& root, Renderer& renderer);
// How many windows are kept as pictures, and the pixels their pictures hold (tests, benchmarks).
size_t KeptPictures();
size_t KeptPicturePixels();
// Draws a group of scene objects where the UI order reaches its top node, inside the clip that drawing is
// held to there (the 2D layer's pass, wired by the engine); without one, scene objects are not drawn.
using WorldPass = void (*)(Node& groupTop, Renderer& renderer, float alpha, const Rect& clip);
void SetWorldPass(WorldPass pass);
// The node a press at this point reaches, or nullptr: the front-most active node with a raycast target
// under it, unless the point lies in the margin of a control's touch rectangle, in front of that node or
// in the control's own window; a control's margin reaches over the control it sits on (a close button on
// a title bar), and of several the one drawn nearest to the point wins.
Node* HitTest(Node& root, Vec2 point);
}  // namespace UiTree

}  // namespace platform
