#include "desktop/TutorialPointer.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/UiTree.h"

template <class V>
void TutorialPointer::Fields(V& v) {
    v("target", target);
    v("arrow", arrow);
    v("gap", gap);
}

DEFINE_TEMPLATE_FIELDS(TutorialPointer);

void TutorialPointer::LateUpdate() {
    platform::Node* note = GetNode();
    platform::Node* parent = note->Parent();
    platform::Node* tip = arrow.Get();
    if (!parent || !tip || target.empty() || !note->HasLayout()) return;
    // Anywhere on the screen: a window the note points at may lie on another layer than the note.
    platform::Node* top = parent;
    while (top->Parent()) top = top->Parent();
    platform::Node* aim = top->FindDescendant(target);
    if (!aim || !aim->ActiveInHierarchy() || aim->ScreenRect().w <= 0) return;
    const float unit = parent->UnitScale() > 0 ? parent->UnitScale() : 1;
    const platform::Rect& at = aim->ScreenRect();
    // Where the note lies by its layout now (it may have moved since the last layout pass), and its arrow's
    // tip below its top as last laid out.
    const platform::Rect now = platform::UiTree::PlaceInParent(*note, parent->ScreenRect(), unit);
    const float tipBelowTop = tip->ScreenRect().Bottom() - note->ScreenRect().y;
    float dx = at.Center().x - now.Center().x;
    float dy = at.y - gap * unit - (now.y + tipBelowTop);
    if (std::abs(dx) < 0.5f && std::abs(dy) < 0.5f) return;
    note->SetAnchoredPosition(note->Layout()->anchoredPosition + platform::Vec2{dx / unit, dy / unit});
    platform::UiTree::KeepInsideParent(*note);
}

REGISTER_COMPONENT(TutorialPointer, TutorialPointer) {}
