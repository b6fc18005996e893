#pragma once
#include <functional>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/resources/Template.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ToggleGroup;

// A switch that is on or off: a check box, a radio button in a group, a push button that stays in, or
// the tab of a tabbed page.
// A click flips it (in a group that allows no switch-off, a click on the one that is on does nothing);
// every change calls the bound handler with the new state, and the listeners.
class Toggle : public Selectable {
public:
    ~Toggle() override;
    enum class Style { None, Check, Radio, Push, Tab };
    BoundHandler onValueChanged;
    Style style = Style::Check;
    Ref<Node> graphic;           // a node shown while on (a custom mark, a tab's page); optional
    Color face = Palette::Face;  // the face of a push toggle

    bool IsOn() const { return isOn_; }
    // Switches it and tells the handler and listeners when the state changes.
    void SetIsOn(bool on);
    // Switches it without telling anyone (restoring a saved state).
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return group_.Get(); }
    // Joins a group (nullptr: leaves it); the group may switch others off.
    void SetGroup(ToggleGroup* group);
    // The listener hears every change while the handle lives.
    Subscription AddListener(std::function<void(bool)> f) { return listeners_.Add(std::move(f)); }

    bool DrawsBevel() const override { return style == Style::Push; }
    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return style != Style::None; }
    float DrawnOverhang() const override;
    bool DrawsOpaque() const override { return style == Style::Push && face.a == 255; }

protected:
    void Awake() override;
    void OnClicked() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowGraphic();
    void DrawTab(DrawContext& ctx);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Listeners<bool> listeners_;
};

}  // namespace platform
