#pragma once
#include "platform/core/Component.h"

namespace platform {

// An orthographic 2D camera. World units, y up; the camera looks along +z, so a smaller z is nearer.
// `orthographicSize` world units fill half the screen height; the camera's node position is the world
// point at the screen centre. Screen points here are pixels with the origin at the bottom-left, y up.
class Camera : public Component {
public:
    float orthographicSize = 5;  // world units from the screen centre to its top edge
    int depth = 0;               // the main camera is the enabled camera of the lowest depth

    // The enabled camera of the lowest depth (the first enabled among equals), or nullptr.
    static Camera* Main();
    // Zooms: everything seen through the camera is drawn again.
    void SetOrthographicSize(float size);

    // Screen pixels per world unit on a screen of this size.
    float PixelsPerUnit(Vec2 screen) const;
    Vec2 ScreenToWorld(Vec2 screenPoint, Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 worldPoint, Vec2 screen) const;
    // The same on the engine's screen.
    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 worldPoint) const;

    // Screen points (origin bottom-left, y up) to and from pixel positions (origin top-left, y down).
    static Vec2 PixelToScreen(Vec2 pixel, Vec2 screen) { return {pixel.x, screen.y - pixel.y}; }
    static Vec2 ScreenToPixel(Vec2 point, Vec2 screen) { return {point.x, screen.y - point.y}; }

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace platform
