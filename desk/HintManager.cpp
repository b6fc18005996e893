/*
 * Opens hint bubbles as desk panels and keeps them by name in a map of references that turn null
 * when a bubble goes. Show, Hide and Destroy look a name up through Find, which also drops stale
 * entries. Hide frees the name at once and leaves the bubble to a fading routine, so the same name
 * can be shown again meanwhile.
 */
#include "desk/HintManager.h"

#include "foundation/CoroutineManager.h"
#include "foundation/Localization.h"
#include "foundation/UIManager.h"
#include "platform/app/Engine.h"
#include "platform/ui/CanvasGroup.h"

// The result completes a panel name: Type::LeftTop opens "HintLeftTop".
std::string HintManager::TypeName(Type type) {
    switch (type) {
        case Type::LeftBottom:
            return "LeftBottom";
        case Type::LeftTop:
            return "LeftTop";
        case Type::RightTop:
            return "RightTop";
        case Type::RightBottom:
            return "RightBottom";
        case Type::Max:
            break;
    }
    return "Max";
}

Hint* HintManager::Find(const std::string& name) {
    auto it = hints.find(name);
    if (it == hints.end()) return nullptr;
    Hint* hint = it->second.Get();
    // A node already asked to go can still be reached through its reference, so it counts as gone
    // here.
    if (!hint || hint->GetNode()->IsDestroyRequested()) {
        hints.erase(it);  // its bubble went with the desk panel
        return nullptr;
    }
    return hint;
}

bool HintManager::Show(const std::string& name, platform::Node* pointTo, Type hintType) {
    if (Find(name)) return false;
    auto* hint = dynamic_cast<Hint*>(UIManager::Instance().ShowUIDeskPanel("Hint" + TypeName(hintType)));
    if (!hint) return false;
    if (pointTo) PlaceAt(*hint->GetNode(), *pointTo);
    hint->text->SetText(Localization::Get("Hint" + name));
    hints[name] = hint;
    return true;
}

bool HintManager::Show(const std::string& name, platform::Node* pointTo, Type hintType, double timeSec) {
    if (!Show(name, pointTo, hintType)) return false;
    CoroutineManager::Instance().Start(HideAfter(name, timeSec));
    return true;
}

void HintManager::Hide(const std::string& name) {
    Hint* hint = Find(name);
    if (!hint) return;
    hints.erase(name);
    CoroutineManager::Instance().Start(DestroyAfter(hint, HideDelay));
}

void HintManager::Destroy(const std::string& name) {
    Hint* hint = Find(name);
    if (!hint) return;
    hint->GetNode()->Destroy();
    hints.erase(name);
}

void HintManager::DestroyAll() {
    for (auto& [name, ref] : hints)
        if (Hint* hint = ref.Get()) hint->GetNode()->Destroy();
    hints.clear();
}

// The name is taken by value because the routine outlives the call that started it.
platform::Routine HintManager::HideAfter(std::string name, double seconds) {
    co_await platform::WaitSeconds(seconds);
    Instance().Hide(name);
}

// A hidden bubble fades away over the delay, taking no presses, and then goes.
platform::Routine HintManager::DestroyAfter(platform::Ref<Hint> hint, double seconds) {
    if (Hint* h = hint.Get()) {
        auto* group = h->GetComponent<platform::CanvasGroup>();
        if (!group) group = h->GetNode()->AddComponent<platform::CanvasGroup>();
        group->SetBlocksRaycasts(false);
    }
    const double start = platform::Engine::Get().GetTime().time;
    for (;;) {
        co_await platform::WaitFrame();
        // Looked up again after each wait, since the bubble may have been destroyed in between.
        Hint* h = hint.Get();
        if (!h) co_return;
        // With a delay of 5, two seconds in gives t = 0.4 and an alpha of 0.6; a delay of zero
        // ends the bubble on the next frame.
        double t = seconds > 0 ? (platform::Engine::Get().GetTime().time - start) / seconds : 1;
        if (t + 1e-9 >= 1) {
            h->GetNode()->Destroy();
            co_return;
        }
        if (auto* group = h->GetComponent<platform::CanvasGroup>()) group->SetAlpha(float(1 - t));
    }
}

void HintManager::PlaceAt(platform::Node& bubble, const platform::Node& target) {
    // The screen rectangles below are only current after a layout pass.
    platform::Engine::Get().Layout();
    const platform::Node* parent = bubble.Parent();
    if (!parent) return;
    const platform::Rect& to = target.ScreenRect();
    const platform::Rect& area = parent->ScreenRect();
    float k = parent->UnitScale() > 0 ? parent->UnitScale() : 1;
    platform::RectLayout& layout = bubble.EditLayout();
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0, 0};
    // Screen units become the parent's own: a target at x 300, 40 wide, in an area starting at 100
    // with scale 2 gives (320 - 100) / 2 = 110.
    bubble.SetAnchoredPosition({(to.x + to.w / 2 - area.x) / k, (to.y + to.h / 2 - area.y) / k});
}
