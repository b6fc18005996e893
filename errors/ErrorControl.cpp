#include "errors/ErrorControl.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "desk/GameContext.h"
#include "errors/IErrorControlRemoveListener.h"
#include "foundation/SceneNodeUtil.h"
#include "foundation/UI.h"
#include "platform/core/Random.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/resources/Template.h"

ErrorControl* ErrorControl::Load(const std::string& windowTemplate, platform::Node* parent) {
    // Loaded with its layout and its template's scale, as the last child: drawn above earlier windows.
    platform::Node* node = SceneNodeUtil::LoadWithLayout(windowTemplate, parent);
    if (!node) return nullptr;
    ErrorControl* window = node->GetComponent<ErrorControl>();
    if (!window) {
        platform::Log::Error(fmt::format("error window {} has no ErrorControl", windowTemplate));
        node->Destroy();
        return nullptr;
    }
    platform::Audio::Play(window->Chime());
    return window;
}

platform::Vec2 ErrorControl::Position() const {
    const platform::RectLayout* layout = GetNode()->Layout();
    return layout ? layout->anchoredPosition : platform::Vec2{};
}

void ErrorControl::SetPosition(platform::Vec2 position) {
    platform::Node* node = GetNode();
    // Centred on the parent, so that the position is measured from the parent's centre.
    platform::RectLayout& layout = node->EditLayout();
    if (layout.anchorMin != platform::Vec2{0.5f, 0.5f} || layout.anchorMax != platform::Vec2{0.5f, 0.5f} ||
        layout.pivot != platform::Vec2{0.5f, 0.5f}) {
        const platform::Vec2 size = node->LayoutSize();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.5f, 0.5f};
        if (size.x > 0 && size.y > 0) layout.sizeDelta = size;
    }
    node->SetAnchoredPosition(position);
}

platform::Vec2 ErrorControl::ScaledSize() const {
    const platform::Node* node = GetNode();
    const platform::RectLayout* layout = node->Layout();
    platform::Vec2 size =
        layout && layout->anchorMin == layout->anchorMax ? layout->sizeDelta : node->LayoutSize();
    const platform::Vec3 scale = node->LocalScale();
    return {size.x * scale.x, size.y * scale.y};
}

ErrorControl::PlaceRange ErrorControl::Range(platform::Vec2 scrRect, float bottomStrip) const {
    const platform::Vec2 half = ScaledSize() * 0.5f;
    // y grows downwards here: the strip kept free is at the positive end.
    PlaceRange r{{half.x - scrRect.x / 2, half.y - scrRect.y / 2},
                 {scrRect.x / 2 - half.x, scrRect.y / 2 - half.y - bottomStrip}};
    // A window larger than the panel sits at its middle on that axis.
    if (r.max.x < r.min.x) r.min.x = r.max.x = 0;
    if (r.max.y < r.min.y) r.min.y = r.max.y = 0;
    return r;
}

void ErrorControl::RandPos(platform::Vec2 scrRect) {
    const PlaceRange r = Range(scrRect, 64);
    platform::Random& random = GameContext::Rng();
    SetPosition({random.Range(r.min.x, r.max.x), random.Range(r.min.y, r.max.y)});
}

void ErrorControl::InitPos(const RTErrorData& rtErrorData, platform::Vec2 scrRect) {
    // A saved place outside the panel (an edited file, a smaller screen) comes back inside it, where the
    // player can answer it.
    const PlaceRange r = Range(scrRect, 0);
    SetPosition({std::clamp(rtErrorData.x, r.min.x, r.max.x), std::clamp(rtErrorData.y, r.min.y, r.max.y)});
}

void ErrorControl::Close() {
    if (GetNode()->IsDestroyRequested()) return;
    GetNode()->Destroy();
    if (removeListener) removeListener->RemoveError(this);
}

void ErrorControl::BringToFront() {
    GetNode()->SetAsLastSibling();
}

void ErrorControl::SetAllButtonsEnable(bool enable) {
    UI::SetAllButtonsEnable(*GetNode(), enable);
}

void ErrorControl::Describe(nlohmann::json& out) const {
    out["score"] = score;
}

REGISTER_COMPONENT(ErrorControl, ErrorControl) {
    type.Handler("Close", &ErrorControl::Close).Handler("BringToFront", &ErrorControl::BringToFront);
}
