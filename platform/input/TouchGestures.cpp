/*
 * Turns pointer events into down, swipe and up gestures and passes presses to touch handlers on
 * scene objects. OnPointer drives it all: a Down resets current_ and starts tracking, a Move
 * updates it, and an Up or Cancel ends it. PressObject remembers the pressed node in objectNode_
 * until ReleaseObject. At both press and release the object's handlers run before the subscribers.
 * Get() needs a live instance, which the constructor registers.
 */
#include "platform/input/TouchGestures.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/IObjectTouchHandler.h"
#include "platform/input/Physics2D.h"
#include "platform/input/PointerInput.h"

namespace platform {
namespace {
TouchGestures* g_gestures = nullptr;
}
namespace {

// Whether `a` is drawn above `b`: it comes later in the tree's pre-order (a descendant of `b` included).
bool DrawnAbove(const Node& a, const Node& b) {
    if (&a == &b) return false;
    std::vector<const Node*> pa, pb;
    for (const Node* n = &a; n; n = n->Parent()) pa.push_back(n);
    for (const Node* n = &b; n; n = n->Parent()) pb.push_back(n);
    // Walk down from the root while the chains agree.
    size_t i = pa.size(), j = pb.size();
    while (i > 0 && j > 0 && pa[i - 1] == pb[j - 1]) --i, --j;
    if (j == 0) return true;   // b is an ancestor of a
    if (i == 0) return false;  // a is an ancestor of b
    // The chains part at two siblings, and the later one is drawn above. If `a` lies under child 0
    // and `b` under child 1, 0 > 1 is false and `a` is below.
    return pa[i - 1]->SiblingIndex() > pb[j - 1]->SiblingIndex();
}

std::vector<IObjectTouchHandler*> HandlersOn(Node& node) {
    std::vector<IObjectTouchHandler*> out;
    for (auto& c : node.Components())
        if (auto* h = dynamic_cast<IObjectTouchHandler*>(c.get()); h && c->IsActiveAndEnabled())
            out.push_back(h);
    return out;
}

Vec2 ClampToScreen(Vec2 p, Vec2 screen) {
    // A screen 1280 wide allows x from 0 to 1279. The inner max keeps the upper bound from falling
    // below 0 on an empty screen, which std::clamp does not allow.
    return {std::clamp(p.x, 0.f, std::max(0.f, screen.x - 1)),
            std::clamp(p.y, 0.f, std::max(0.f, screen.y - 1))};
}

}  // namespace

TouchGestures::TouchGestures(PointerInput& input, Scene& scene) : input_(input), scene_(scene) {
    inputListener_ = input_.Subscribe([this](const PointerEvent& e, bool) { OnPointer(e); });
    g_gestures = this;
}

TouchGestures::~TouchGestures() {
    // A service created later may have taken the place, and it must stay registered.
    if (g_gestures == this) g_gestures = nullptr;
}

TouchGestures& TouchGestures::Get() {
    assert(g_gestures && "no engine is running");
    return *g_gestures;
}

Subscription TouchGestures::Subscribe(TouchGesture::Phase phase, Handler handler) {
    switch (phase) {
        case TouchGesture::Phase::Down:
            return down_.Add(std::move(handler));
        case TouchGesture::Phase::Swipe:
            return swipe_.Add(std::move(handler));
        case TouchGesture::Phase::Up:
            return up_.Add(std::move(handler));
    }
    FAIL_COND_V_MSG(true, Subscription(), "subscribing to a gesture phase that does not exist");
}

TouchGesture::Direction TouchGestures::DirectionOf(Vec2 start, Vec2 now, float threshold) {
    Vec2 d = now - start;
    if (std::hypot(d.x, d.y) < threshold) return TouchGesture::Direction::None;
    // A tie counts as horizontal. A move of (-8, 6) is 10 long, so it passes a threshold of 10 and
    // gives Left.
    if (std::abs(d.x) >= std::abs(d.y))
        return d.x < 0 ? TouchGesture::Direction::Left : TouchGesture::Direction::Right;
    return d.y < 0 ? TouchGesture::Direction::Down : TouchGesture::Direction::Up;
}

void TouchGestures::OnPointer(const PointerEvent& e) {
    Runtime* engine = Runtime::TryGet();
    Vec2 screen = engine ? engine->ScreenSize() : Vec2{1280, 720};
    Vec2 p = Camera::PixelToScreen(e.position, screen);
    switch (e.type) {
        case PointerEvent::Type::Down: {
            if (tracking_) return;
            bool inside =
                e.position.x >= 0 && e.position.y >= 0 && e.position.x < screen.x && e.position.y < screen.y;
            // The pointer input settles which control takes the press before it notifies
            // listeners, so the answer is already right for this event.
            if (!inside || input_.PressConsumed()) return;
            tracking_ = true;
            current_ = TouchGesture{};
            current_.phase = TouchGesture::Phase::Down;
            current_.position = current_.startPosition = p;
            // Runs before Send so that subscribers see overObject already set. The flag stays in
            // current_ for the later events of the touch.
            PressObject(current_);
            Send(current_);
            return;
        }
        case PointerEvent::Type::Move: {
            if (!tracking_) return;
            p = ClampToScreen(p, screen);
            // Taken before the position is overwritten, as it needs the previous one.
            current_.deltaPosition = p - current_.position;
            current_.position = p;
            // Once set, the flag stays for the whole touch, even if the finger returns to its
            // start. From (100, 100) to (106, 108) is 10 pixels, just enough for the default
            // threshold.
            if (!current_.isSwipe) {
                Vec2 d = p - current_.startPosition;
                current_.isSwipe = std::hypot(d.x, d.y) >= swipeThreshold;
            }
            if (!current_.isSwipe) return;
            current_.phase = TouchGesture::Phase::Swipe;
            // The swipe is already decided, so a threshold of 0 gives a direction even when the
            // finger is back near its start.
            current_.direction = DirectionOf(current_.startPosition, p, 0);
            Send(current_);
            return;
        }
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel: {
            if (!tracking_) return;
            // Cleared before anyone is called, so Tracking() is already false inside the up
            // handlers.
            tracking_ = false;
            current_.phase = TouchGesture::Phase::Up;
            current_.cancelled = e.type == PointerEvent::Type::Cancel;
            // A cancel carries no position of its own: the finger is taken to be where it was last seen.
            if (!current_.cancelled) {
                p = ClampToScreen(p, screen);
                current_.deltaPosition = p - current_.position;
                current_.position = p;
            } else {
                current_.deltaPosition = {};
            }
            ReleaseObject(current_);
            Send(current_);
            return;
        }
    }
}

void TouchGestures::Send(TouchGesture g) {
    switch (g.phase) {
        case TouchGesture::Phase::Down:
            return down_.Notify(g);
        case TouchGesture::Phase::Swipe:
            return swipe_.Notify(g);
        case TouchGesture::Phase::Up:
            return up_.Notify(g);
    }
}

void TouchGestures::PressObject(TouchGesture& g) {
    // Cleared first, so a press that finds no object can't release the one from an earlier press.
    objectNode_ = Ref<Node>();
    Camera* cam = Camera::Main();
    if (!cam) return;
    // Just the front-most collider is tried: if its node has no active handler, the press does not
    // fall through to objects behind it.
    BoxCollider2D* hit = Physics2D::OverlapPoint(scene_.Root(), cam->ScreenToWorld(g.position));
    if (!hit) return;
    Node* node = hit->GetNode();
    // A UI picture drawn in front of the object (a dialog over the table) keeps the press from it.
    if (UiCoversObject(*node)) return;
    auto handlers = HandlersOn(*node);
    if (handlers.empty()) return;
    objectNode_ = node;
    g.overObject = true;
    for (auto* h : handlers) h->OnObjectTouchDown(g);
}

bool TouchGestures::UiCoversObject(const Node& object) const {
    Node* ui = input_.PressHitNode();
    // DrawnAbove is false for a node against itself, so a picture on the object's own node covers
    // it, while an object hung below the picture stays reachable.
    return ui && !DrawnAbove(object, *ui);
}

void TouchGestures::ReleaseObject(const TouchGesture& g) {
    Node* node = objectNode_.Get();
    objectNode_ = Ref<Node>();
    if (!node) return;
    bool over = false;
    // A cancelled touch, a missing camera or an inactive node leaves `over` false, so the release
    // does not count as a tap.
    if (Camera* cam = Camera::Main(); cam && !g.cancelled && node->ActiveInHierarchy()) {
        Vec2 w = cam->ScreenToWorld(g.position);
        for (auto& c : node->Components())
            if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && box->IsActiveAndEnabled())
                over = over || box->Bounds().Contains(w);
    }
    // Handlers are looked up afresh, so the release goes to those active now.
    for (auto* h : HandlersOn(*node)) h->OnObjectTouchUp(g, over);
}

}  // namespace platform
