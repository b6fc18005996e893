/*
 * Shows where taps landed: one reusable check mark for hits and pooled crosses for misses. A miss
 * takes a spare cross or copies the pattern, lists it as shown and starts a routine that unlists
 * it and returns it to the pool after a second. Clear hides the nodes but leaves the list and the
 * running routines alone.
 */
#include "minigames/mirrapix/UIInGameTop.h"

#include <algorithm>

#include "foundation/SceneNodeUtil.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Mirrapix {

template <class V>
void UIInGameTop::Fields(V& v) {
    v("checkMark", checkMark);
    v("cross", cross);
}

DEFINE_TEMPLATE_FIELDS(UIInGameTop);

void UIInGameTop::Start() {
    Clear();
}

void UIInGameTop::Clear() {
    if (checkMark) checkMark->SetActive(false);
    if (cross) cross->SetActive(false);
    for (auto& shown : showingCross)
        if (platform::Node* n = shown.Get()) n->SetActive(false);
    MarkDirty();
}

// Layout y grows downwards from the top edge, the positions handed in grow upwards from the bottom one.
void UIInGameTop::PlaceAt(platform::Node& marker, platform::Vec2 screenPosition) {
    // Only the sign of y changes: a tap at (120, 300) is anchored at (120, -300).
    marker.SetAnchoredPosition({screenPosition.x, -screenPosition.y});
}

void UIInGameTop::OnPressSuccess(platform::Vec2 screenPosition) {
    if (!checkMark) return;
    PlaceAt(*checkMark, screenPosition);
    checkMark->SetActive(true);
    checkMark->SetAsLastSibling();
    MarkDirty();
}

void UIInGameTop::OnPressFailed(platform::Vec2 screenPosition) {
    platform::Node* shown = AllocCrossObject();
    if (!shown) return;
    PlaceAt(*shown, screenPosition);
    showingCross.emplace_back(shown);
    StartRoutine(ReturnCrossLater(shown));
    MarkDirty();
}

// Takes a Ref rather than a plain pointer because the node may be destroyed during the wait; the
// list entry is removed even then.
platform::Routine UIInGameTop::ReturnCrossLater(platform::Ref<platform::Node> crossNode) {
    co_await platform::WaitSeconds(1);
    std::erase_if(showingCross, [&](const platform::Ref<platform::Node>& n) { return n == crossNode; });
    if (platform::Node* n = crossNode.Get()) FreeCrossObject(n);
}

// Misses at 0 s and 0.4 s need two crosses, since the first is still out; a miss at 1.2 s reuses
// the first.
platform::Node* UIInGameTop::AllocCrossObject() {
    while (!crossFreeQueue.empty()) {
        platform::Node* spare = crossFreeQueue.front().Get();
        crossFreeQueue.pop_front();
        // A node destroyed while it was pooled leaves an empty Ref, which is dropped here.
        if (!spare) continue;
        spare->SetActive(true);
        return spare;
    }
    if (!cross) return nullptr;
    platform::Node* copy = SceneNodeUtil::Copy(*cross, GetNode());
    if (copy) copy->SetActive(true);
    return copy;
}

void UIInGameTop::FreeCrossObject(platform::Node* crossNode) {
    crossNode->SetActive(false);
    crossFreeQueue.emplace_back(crossNode);
    MarkDirty();
}

REGISTER_COMPONENT(UIInGameTop, MiniGame::Mirrapix::UIInGameTop) {}

}  // namespace MiniGame::Mirrapix
