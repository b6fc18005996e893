#include "platform/input/PointerInput.h"

#include "platform/core/Component.h"

namespace platform {

void PointerInput::Dispatch(Node& root) {
    while (!queue_.empty()) {
        PointerEvent e = queue_.front();
        queue_.pop_front();
        if (e.type == PointerEvent::Type::Down && activePointer_ >= 0) {
            if (e.pointerId != activePointer_) continue;  // a second finger: ignored until the first lifts
            // The same finger down again: its release was lost (it lifted outside the window). The old
            // press is cancelled first, so nothing stays pressed.
            queue_.push_front(e);
            e = {PointerEvent::Type::Cancel, position_, activePointer_, false};
        }
        // A cancel (focus lost) ends the press whichever finger drives it, where it was last seen.
        if (e.type == PointerEvent::Type::Cancel && activePointer_ >= 0) {
            e.pointerId = activePointer_;
            e.position = position_;
        }
        if (e.type == PointerEvent::Type::Down) {
            activePointer_ = e.pointerId;
            position_ = e.position;
            capture_ = Ref<Component>();
            captureNode_ = Ref<Node>();
            takenByUi_ = false;
            uiHit_ = Ref<Node>();
            if (Node* hit = hitTest_ ? hitTest_(root, e.position) : nullptr) {
                uiHit_ = hit;
                takenByUi_ = true;
                for (Node* n = hit; n; n = n->Parent()) {
                    for (auto& c : n->Components()) {
                        if (c->HandlesPointer() && c->IsActiveAndEnabled()) {
                            capture_ = c.get();
                            captureNode_ = n;
                            break;
                        }
                    }
                    if (capture_) break;
                }
            }
            if (Component* c = capture_.Get()) c->OnPointer(e);
        } else {
            if (e.pointerId != activePointer_) continue;
            position_ = e.position;
            if (Component* c = capture_.Get(); c && captureNode_) {
                PointerEvent forwarded = e;
                forwarded.inside = captureNode_->ActiveInHierarchy() && !captureNode_->IsDestroyRequested() &&
                                   captureNode_->TouchRect().Contains(e.position);
                c->OnPointer(forwarded);
            }
            if (e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Cancel) activePointer_ = -1;
        }
        listeners_.Notify(e, takenByUi_);
        if (activePointer_ < 0) {
            capture_ = Ref<Component>();
            captureNode_ = Ref<Node>();
            uiHit_ = Ref<Node>();
        }
    }
}

}  // namespace platform
