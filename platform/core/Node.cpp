/*
 * Builds and edits a tree of nodes and tells the scene what each edit changed. A parent owns its
 * children and a node its components, while parent_ and scene_ are plain pointers that the tree
 * edits keep up to date. A move hands over ownership first, then refreshes the scene pointer and
 * active flags down the subtree, and only then calls the scene. Counters that only go up let
 * results kept elsewhere be checked: placeChanges_ is shared by all nodes, subtreeChanges_ rises
 * on a node and its ancestors.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// Index of this file:
// [SECTION] Tree
// [SECTION] Finding
// [SECTION] Activity
// [SECTION] Transform and layout
// [SECTION] Components and destruction

namespace platform {
namespace {
Rect Grown(const Rect& r, float by) {
    // An empty rectangle stays empty: growing it would mark an area where nothing is drawn.
    return by > 0 && r.w > 0 && r.h > 0 ? r.Inset(-by) : r;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// [SECTION] Tree

Node::~Node() {
    // Children first, so that a component never outlives the node above it.
    children_.clear();
    // Unregister takes a reference to the component, so it has to run before the list is cleared.
    if (scene_)
        for (auto& c : components_) scene_->Unregister(*c);
    components_.clear();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    // Taken before the move, which leaves `child` empty.
    Node* raw = child.get();
    raw->AttachTo(this, std::move(child), children_.size());
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Ownership leaves the list before the erase, which would otherwise destroy this node. scene_
    // still names the old scene on return; the caller sets it anew when it attaches the node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    ++placeChanges_;
    if (scene_) scene_->MarkDirty(*this);  // still under its parent: the parent's change counts
    Node* old = parent_;
    parent_ = nullptr;
    if (scene_) scene_->SiblingsChanged(*old);
    return self;
}

void Node::AttachTo(Node* parent, std::unique_ptr<Node> self, size_t index) {
    parent_ = parent;
    ++placeChanges_;
    parent->children_.insert(
        parent->children_.begin() + static_cast<long>(std::min(index, parent->children_.size())),
        std::move(self));
    // Read before the two calls below overwrite the flag and the scene. The scene pointer goes
    // down the subtree first, then the flags, which depend on the new parent.
    bool wasActive = activeInHierarchy_ && scene_;
    SetSceneRecursive(parent->scene_);
    RefreshActive();
    if (scene_) {
        scene_->MarkDirty(*this);
        scene_->SiblingsChanged(*parent);
        if (activeInHierarchy_)
            scene_->OnActivated(*this);
        else if (wasActive)
            scene_->OnDeactivated(*this);
    }
}

void Node::SetParent(Node* parent) {
    if (!parent) {
        // A detached node has no scene of its own and goes to the current one; with no current
        // scene the call does nothing.
        Scene* scene = scene_ ? scene_ : Scene::Current();
        if (!scene) return;
        parent = &scene->Root();
    }
    if (parent == parent_) return;
    FAIL_COND_MSG(parent == this || IsAncestorOf(parent),
                  "a node can't become a child of itself or of its own descendant");
    bool wasActive = activeInHierarchy_ && scene_;
    Scene* oldScene = scene_;
    std::unique_ptr<Node> self = Detach();
    if (!self) return;  // the scene root has no parent to leave
    parent_ = parent;
    ++placeChanges_;
    parent->children_.push_back(std::move(self));
    SetSceneRecursive(parent->scene_);
    RefreshActive();
    // The new parent is in no scene, so scene_ is null by now and the old scene has to be told.
    if (oldScene && !scene_ && wasActive) oldScene->OnDeactivated(*this);
    if (scene_) {
        scene_->MarkDirty(*this);
        scene_->SiblingsChanged(*parent);
        // Only a change of activity is passed on: a node active both before and after the move
        // causes neither call.
        if (activeInHierarchy_ && !wasActive)
            scene_->OnActivated(*this);
        else if (!activeInHierarchy_ && wasActive)
            scene_->OnDeactivated(*this);
    }
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    // The index is the place in the finished order, since the node is taken out before it is put
    // back: in A B C D, moving A to 2 gives B C A D. Values outside the list are clamped to its
    // ends.
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
    if (!scene_) return;
    scene_->MarkDirty(*this);
    scene_->SiblingsChanged(*parent_);
}

// [SECTION] Finding

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts and "." stay on the same node, so "a//b" and "./a/b" both lead to b under a.
        // ".." has no special meaning and is looked up as a name.
        if (!part.empty() && part != ".") n = n->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

Node* Node::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->FindDescendant(name)) return n;
    }
    return nullptr;
}

bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    // The topmost node's name is left out below it: Play under Menu under the root gives
    // "Menu/Play". The topmost node itself gives its own name.
    std::string parentPath = parent_->parent_ ? parent_->Path() + "/" : std::string{};
    return parentPath + name_;
}

// [SECTION] Activity

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Kept because RefreshActive overwrites it. Under an inactive parent the flag is false before
    // and after, so neither call at the end is made.
    bool was = activeInHierarchy_;
    RefreshActive();
    if (!scene_) return;
    scene_->MarkDirty(*this);
    if (parent_) scene_->SiblingsChanged(*parent_);
    if (was && !activeInHierarchy_) scene_->OnDeactivated(*this);
    if (!was && activeInHierarchy_) scene_->OnActivated(*this);
}

void Node::RefreshActive() {
    // Reads the parent's flag, so that one must already be right; going from the top down ensures
    // it for the children.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->RefreshActive();
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// [SECTION] Transform and layout

void Node::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    ++placeChanges_;
    if (scene_) scene_->MarkDirty(*this);
}

void Node::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    ++placeChanges_;
    if (scene_) scene_->MarkDirty(*this);
}

RectLayout& Node::EditLayout() {
    if (!layout_) {
        layout_ = std::make_unique<RectLayout>();
        ++placeChanges_;  // it becomes a UI node
    }
    // Marked before the caller writes its fields. Call EditLayout again for a later edit, as a
    // write through a kept reference marks nothing.
    if (scene_) scene_->MarkDirty(*this);
    return *layout_;
}

void Node::SetAnchoredPosition(Vec2 p) {
    // Without a layout the call goes on even for a default value, because it also turns the node
    // into a UI node.
    if (layout_ && layout_->anchoredPosition == p) return;
    EditLayout().anchoredPosition = p;
}

void Node::SetSizeDelta(Vec2 s) {
    if (layout_ && layout_->sizeDelta == s) return;
    EditLayout().sizeDelta = s;
}

void Node::CountChange() {
    ++ownChanges_;
    for (Node* n = this; n; n = n->parent_) ++n->subtreeChanges_;
}

void Node::SetScreenRect(const Rect& rect, float unitScale) {
    // A new scale counts as a change even when the rectangle stays the same. If both change the
    // counts rise twice, which does no harm where they are only compared for equality.
    if (unitScale != unitScale_)
        for (Node* n = this; n; n = n->parent_) ++n->subtreeChanges_;
    unitScale_ = unitScale;
    // Every call resets the touch area to the plain rectangle, so SetTouchRect has to come after
    // this one.
    touchRect_ = rect;
    if (rect == screenRect_) return;
    ++placeChanges_;
    for (Node* n = this; n; n = n->parent_) ++n->subtreeChanges_;
    // A node that isn't shown has nothing to redraw, so the rectangle is only stored.
    if (!scene_ || !activeInHierarchy_) {
        screenRect_ = rect;
        return;
    }
    if (!IsUi()) {
        // A scene object's rectangle only follows the UI node it hangs under; what it draws is elsewhere.
        screenRect_ = rect;
        if (parent_ && parent_->IsUi()) scene_->MarkDirty(*this);
        return;
    }
    // Where it was drawn and where it will be, with what its drawing reaches beyond either.
    const Rect from = Grown(screenRect_, DrawnOverhang());
    screenRect_ = rect;
    scene_->MarkDirty(from, Grown(rect, DrawnOverhang()));
    if (followers_) {
        // Followers that no longer exist are dropped first, so the loop below can use each one
        // without a test.
        std::erase_if(*followers_, [](const Ref<Node>& f) { return !f.Get(); });
        for (const Ref<Node>& f : *followers_) scene_->MarkDirty(*f.Get());
    }
}

void Node::AddFollower(Node& follower) {
    if (!followers_) followers_ = std::make_unique<std::vector<Ref<Node>>>();
    for (const Ref<Node>& f : *followers_)
        if (f.Get() == &follower) return;
    followers_->emplace_back(&follower);
}

bool Node::IsUi() const {
    if (layout_) return true;
    // Worked out on first use and kept until ComponentsChanged sets it back to -1.
    if (uiRoot_ < 0) {
        uiRoot_ = 0;
        for (auto& c : components_)
            if (c->IsUiRoot()) uiRoot_ = 1;
    }
    return uiRoot_ == 1;
}

float Node::DrawnOverhang() const {
    float over = 0;
    for (auto& c : components_) over = std::max(over, c->DrawnOverhang());
    return over;
}

Vec2 Node::LayoutSize() const {
    // A scale of 0 or less counts as 1, which avoids dividing by zero. 300 pixels at a scale of
    // 1.5 are 200 units.
    float k = unitScale_ > 0 ? unitScale_ : 1;
    return {screenRect_.w / k, screenRect_.h / k};
}

// [SECTION] Components and destruction

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The component knows its node, is in the list and has the kept lookups cleared before the
    // scene wakes it, so a lookup made while waking finds it. On an inactive node it isn't woken
    // here.
    raw->node_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (scene_) {
        scene_->MarkDirty(*this);
        if (activeInHierarchy_) scene_->AwakeAndEnable(*raw);
    }
    return raw;
}

void Node::Destroy() {
    // Marking covers the subtree, so calling Destroy later on a marked descendant does nothing and
    // the scene gets one request for the whole.
    if (destroyRequested_) return;
    // The whole subtree is dead from now on: it gets no more updates, and goes at the end of the frame.
    auto mark = [](auto& self, Node& n) -> void {
        n.destroyRequested_ = true;
        for (auto& c : n.children_) self(self, *c);
    };
    mark(mark, *this);
    if (!scene_) return;
    scene_->RequestDestroy(*this);
    if (parent_) scene_->SiblingsChanged(*parent_);
}

}  // namespace platform
