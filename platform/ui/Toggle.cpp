/*
 * Holds an on/off state, reports its changes and draws itself in the chosen style. Clicks and
 * calls from code meet in Apply, which stores the state, updates the graphic and lets the group
 * switch the others off before its own handler and listeners hear of it. Toggle and group point at
 * each other, so joining, leaving and destruction have to update both sides. Template fields set
 * the state without Apply, and Awake shows or hides the graphic to match.
 */
#include "platform/ui/Toggle.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/SpriteAtlas.h"
#include "platform/resources/ComponentFields.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

// The state is stored before anyone is told, so handlers read the new value. Only switching on
// reaches the group; the switch-offs it applies in return do not call it again.
void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    MarkDirty();
    if (on)
        if (ToggleGroup* g = group_.Get()) g->NotifyOn(*this, notify);
    if (!notify) return;
    // Copied first: a handler may destroy this toggle's screen.
    BoundHandler handler = onValueChanged;
    nlohmann::json value = on;
    handler.Invoke(&value);
    listeners_.Notify(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.Get()) return;
    // Leaves the old group first, or that group would go on switching this toggle off with its
    // own.
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        // Joining while on counts as being switched on: the group's other toggles go off and their
        // handlers hear it.
        if (isOn_) group->NotifyOn(*this, true);
    }
}

void Toggle::OnClicked() {
    ToggleGroup* g = group_.Get();
    // Only clicks are held to this rule; SetIsOn(false) from code can still leave the group with
    // none on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Node* n = graphic.Get()) n->SetActive(isOn_);
}

void Toggle::Awake() {
    ShowGraphic();
}

Toggle::~Toggle() {
    // The group's list holds plain pointers, so this one has to be taken out before the toggle is
    // gone.
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

namespace {
const std::pair<const char*, Toggle::Style> kStyles[] = {{"none", Toggle::Style::None},
                                                         {"check", Toggle::Style::Check},
                                                         {"radio", Toggle::Style::Radio},
                                                         {"push", Toggle::Style::Push},
                                                         {"tab", Toggle::Style::Tab}};
}  // namespace

template <class V>
void Toggle::Fields(V& v) {
    SelectableFields(v);
    v("isOn", isOn_);
    v("onValueChanged", onValueChanged);
    v("graphic", graphic);
    v("face", face);
    v.Choice("style", style, kStyles, "style is check, radio, push, tab or none");
    // Reading joins the group without NotifyOn, so several toggles may be on until the group's
    // Start settles it. Register ignores a toggle it already has.
    if constexpr (V::kReads) {
        ToggleGroup* g = nullptr;
        v("group", g);
        if (g) {
            group_ = g;
            g->Register(*this);
        }
    } else {
        v("group", group_);
    }
}

DEFINE_TEMPLATE_FIELDS(Toggle);

void Toggle::Describe(nlohmann::json& out) const {
    DescribeSelectable(out);
    out["isOn"] = isOn_;
    if (!onValueChanged.name.empty()) out["onValueChanged"] = onValueChanged.name;
}

void Toggle::Draw(DrawContext& ctx) {
    // Pictures at whole multiples of their pixels.
    const float px = std::max(1.f, std::round(ctx.unitScale));
    const bool enabled = IsInteractableInHierarchy();
    Renderer& r = ctx.renderer;
    if (style == Style::Push) {
        // Looks pushed in while on or under the finger; the lighter face is for on and not held.
        bool in = isOn_ || IsPressed();
        Color f = isOn_ && !IsPressed() ? Palette::Light : face;
        r.Bevel(ctx.rect, in ? BevelStyle::Pressed : BevelStyle::Raised, f.WithAlpha(ctx.alpha),
                ctx.EdgePixels());
        return;
    }
    if (style == Style::Tab) {
        DrawTab(ctx);
        return;
    }
    // The box or circle sits at the left, vertically centred; the caption is a label beside it.
    const float size = 13 * px;
    // Rounded because centring can land on half a pixel: at y 0, height 20 and `px` 1, the
    // 13-pixel box would start at 3.5 and is put at 4.
    Rect box{std::round(ctx.rect.x), std::round(ctx.rect.y + (ctx.rect.h - size) / 2), size, size};
    Color mark = (enabled ? Palette::Text : Palette::DisabledText).WithAlpha(ctx.alpha);
    // Centres a sprite in the box in steps of `px`: with `px` 2, a sprite 8 wide is drawn 16 wide
    // in the 26-pixel box, and its margin of 5 becomes 6. A sprite that isn't found is skipped.
    auto sprite = [&](const char* name, Color tint) {
        const Sprite* s = SpriteAtlas::Find(r, name);
        if (!s || !s->texture) return;
        float w = s->source.w * px, h = s->source.h * px;
        r.DrawTexture(*s->texture, s->source,
                      {box.x + std::round((size - w) / 2 / px) * px,
                       box.y + std::round((size - h) / 2 / px) * px, w, h},
                      tint);
    };
    if (style == Style::Check) {
        Color fill = enabled && !IsPressed() ? Palette::Window : Palette::Face;
        r.Bevel(box, BevelStyle::Sunken, fill.WithAlpha(ctx.alpha), ctx.EdgePixels());
        if (isOn_) sprite("Retro/check", mark);
    } else if (style == Style::Radio) {
        sprite(enabled && !IsPressed() ? "Retro/radio" : "Retro/radio_grey",
               Color{255, 255, 255, 255}.WithAlpha(ctx.alpha));
        if (isOn_) sprite("Retro/radio_dot", mark);
    }
}

float Toggle::DrawnOverhang() const {
    // The tab that is on stands two lines wider on each side and a line lower (whichever one is on).
    const Node* node = GetNode();
    // The drawing pass grows the rectangle by this before culling, so it must be no less than
    // DrawTab's reach. A scale of 2.7 gives 4.
    return style == Style::Tab && node ? 2 * std::max(1.f, std::floor(node->UnitScale())) : 0;
}

void Toggle::DrawTab(DrawContext& ctx) {
    // A file-card tab over the page below it: the one that is on stands taller and wider and joins the
    // page (no line under it); the others sit lower, behind the page's top edge.
    const float e = ctx.EdgePixels();
    Rect t{std::round(ctx.rect.x), std::round(ctx.rect.y), std::round(ctx.rect.w), std::round(ctx.rect.h)};
    // With `e` 1, a 100 by 20 tab at the origin becomes 104 by 21 from x -2 when on, and 100 by 18
    // from y 2 when off.
    if (isOn_)
        t = {t.x - 2 * e, t.y, t.w + 4 * e, t.h + e};
    else
        t = {t.x, t.y + 2 * e, t.w, t.h - 2 * e};
    Renderer& r = ctx.renderer;
    auto c = [&](Color k) { return k.WithAlpha(ctx.alpha); };
    r.FillRect({t.x + e, t.y + e, t.w - 2 * e, t.h - e}, c(face));
    r.FillRect({t.x, t.y + 2 * e, e, t.h - 2 * e}, c(Palette::Highlight));             // left
    r.FillRect({t.x + e, t.y + e, e, e}, c(Palette::Highlight));                       // corner
    r.FillRect({t.x + 2 * e, t.y, t.w - 4 * e, e}, c(Palette::Highlight));             // top
    r.FillRect({t.Right() - 2 * e, t.y + e, e, t.h - e}, c(Palette::Shadow));          // right, inner
    r.FillRect({t.Right() - e, t.y + 2 * e, e, t.h - 2 * e}, c(Palette::DarkShadow));  // right, outer
    // Drawn last because it covers the top pixel of the inner shadow line.
    r.FillRect({t.Right() - 2 * e, t.y + e, e, e}, c(Palette::DarkShadow));            // corner
}

REGISTER_COMPONENT(Toggle, Toggle) {}

}  // namespace platform
