/*
 * Converts between screen and world points and picks the main camera from a shared list of enabled
 * ones. OnEnable adds a camera to that list, while OnDisable and OnDestroy take it out. Both
 * conversions put the camera's world position at the screen centre and zoom by PixelsPerUnit, so
 * one undoes the other.
 */
#include "platform/input/Camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {
namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
Vec2 RunningScreen() {
    Runtime* e = Runtime::TryGet();
    return e ? e->ScreenSize() : Vec2{1280, 720};
}
}  // namespace

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

void Camera::SetOrthographicSize(float size) {
    if (size <= 0 || size == orthographicSize) return;
    orthographicSize = size;
    MarkDirty();
}

float Camera::PixelsPerUnit(Vec2 screen) const {
    // A 720 pixel high screen at size 5 gives 720 / 10 = 72 pixels per unit. The field is public
    // and can be set past SetOrthographicSize, so the floor keeps the divisor above zero.
    return screen.y / (2 * std::max(0.0001f, orthographicSize));
}

Vec2 Camera::ScreenToWorld(Vec2 p, Vec2 screen) const {
    Vec3 c = WorldTransform::Position(*GetNode());
    float k = PixelsPerUnit(screen);
    // At 72 pixels per unit on a 1280 by 720 screen, point (1000, 360) lies 360 / 72 = 5 units
    // right of the camera.
    return {c.x + (p.x - screen.x / 2) / k, c.y + (p.y - screen.y / 2) / k};
}

Vec2 Camera::WorldToScreen(Vec2 w, Vec2 screen) const {
    Vec3 c = WorldTransform::Position(*GetNode());
    float k = PixelsPerUnit(screen);
    return {screen.x / 2 + (w.x - c.x) * k, screen.y / 2 + (w.y - c.y) * k};
}

Vec2 Camera::ScreenToWorld(Vec2 p) const {
    return ScreenToWorld(p, RunningScreen());
}
Vec2 Camera::WorldToScreen(Vec2 w) const {
    return WorldToScreen(w, RunningScreen());
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
    MarkDirty();
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
    MarkDirty();
}

void Camera::OnDestroy() {
    // The list holds raw pointers, so one left behind would dangle in Main(). Erasing an absent
    // pointer does nothing.
    std::erase(EnabledCameras(), this);
}

template <class V>
void Camera::Fields(V& v) {
    v("orthographicSize", orthographicSize);
    v("depth", depth);
    v.FailIf(orthographicSize <= 0, "orthographicSize must be above 0");
}

DEFINE_TEMPLATE_FIELDS(Camera);

void Camera::Describe(nlohmann::json& out) const {
    out["orthographicSize"] = orthographicSize;
}

REGISTER_COMPONENT(Camera, Camera) {}

}  // namespace platform
