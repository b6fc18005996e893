#include "errors/ErrorControl.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "errors/IErrorControlRemoveListener.h"
#include "foundation/SceneNodeUtil.h"
#include "foundation/UI.h"
#include "platform/app/Engine.h"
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
    }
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

void ErrorControl::RandPos(platform::Vec2 scrRect) {
    const platform::Vec2 half = ScaledSize() * 0.5f;
    platform::Random& random = platform::Engine::Get().GetRandom();
    const float x = random.Range(half.x - scrRect.x / 2, scrRect.x / 2 - half.x);
    // y grows downwards here: the strip kept free is at the positive end.
    const float y = random.Range(half.y - scrRect.y / 2, scrRect.y / 2 - half.y - 64);
    SetPosition({x, y});
}

void ErrorControl::InitPos(const RTErrorData& rtErrorData) {
    SetPosition({rtErrorData.x, rtErrorData.y});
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
