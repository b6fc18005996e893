#pragma once
#include <string>

#include "model/RTErrorData.h"
#include "platform/core/Component.h"

class IErrorControlRemoveListener;

// The root of every error pop-up window: it knows its score and whom to tell when the player closes it,
// and decides nothing about the server or the game that opened it.
class ErrorControl : public platform::Component {
public:
    // Set by the manager that made the window, before its first frame; it outlives its windows.
    IErrorControlRemoveListener* removeListener = nullptr;
    int score = 0;

    // An instance of the window template under `parent` as its last child, with the template's layout and
    // scale; nullptr, with one error line, when the template is missing or has no ErrorControl.
    static ErrorControl* Load(const std::string& windowTemplate, platform::Node* parent);

    // The window at a random spot wholly inside a parent area of that size (layout units), relative to the
    // parent's centre, clear of the 64-unit strip at the area's bottom.
    virtual void RandPos(platform::Vec2 scrRect);
    // The window back at the saved position of a reloaded error.
    void InitPos(const RTErrorData& rtErrorData);
    // Destroys the window and tells the listener in the same step; a second call does nothing.
    virtual void Close();
    // Draws the window above the other windows (bound to its frame).
    void BringToFront();
    // Every button of the window that is shown, enabled or not.
    void SetAllButtonsEnable(bool enable);

    // The window's position relative to its parent's centre, in layout units.
    platform::Vec2 Position() const;
    void SetPosition(platform::Vec2 position);
    // The window's size in layout units times its scale.
    platform::Vec2 ScaledSize() const;

    void Describe(nlohmann::json& out) const override;
};
