#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Component;
class Scene;

// A layout rectangle: anchors and pivot as fractions of the parent, offsets in layout units.
// y grows downwards; anchor (0, 0) is the parent's top-left corner.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
};

// A scene node: a name, ordered children (later ones draw above), an active flag, a transform, components.
class Node : public Lifetime {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy.
    Node* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // Appends the child as the last one (drawn above its siblings); returns it.
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under another parent (nullptr: the scene root), as its last child.
    void SetParent(Node* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() {
        SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0) - 1);
    }
    Node* FindChild(std::string_view name) const;
    // Follows a path of child names separated by '/'; "" is this node.
    Node* Find(std::string_view path) const;
    // The first node of this subtree (depth-first, self excluded) with the name.
    Node* FindDescendant(std::string_view name) const;
    bool IsAncestorOf(const Node* other) const;
    // Names from the scene root down, separated by '/'.
    std::string Path() const;

    // Activity: a node is active in the hierarchy when it and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // Counts changes to any node's place: a local position or scale, a parent, a screen rectangle. What is
    // worked out from places (a world position) and kept stays right while this count stays the same.
    static uint64_t PlaceChanges() { return placeChanges_; }
    // Room for the node's world place, kept by WorldTransform while a pass of drawing lasts.
    struct KeptPlace {
        uint64_t stamp = 0;  // 0: nothing kept
        Vec3 position{};
        Vec2 scale{1, 1};
    };
    KeptPlace& KeptWorldPlace() const { return keptPlace_; }
    // Room for what drawing works out of the node (UiTree): the pass that noted it and where in that
    // pass's notes, and what stays right from pass to pass while the subtree's change count stays the
    // same: what the subtree's drawing reaches, and how far the node's own reaches beyond its rectangle.
    struct DrawNote {
        uint64_t pass = 0;  // 0: none
        uint32_t index = 0;
        bool reachAny = false;    // a rectangle below
        bool reachWorld = false;  // a scene object below
        uint64_t reachChanges = ~uint64_t{0};  // SubtreeChanges when worked out; ~0: never
        const void* reachBy = nullptr;          // the renderer it was measured with
        Rect reach;
        float overhang = 0;
    };
    DrawNote& DrawingNote() const { return drawNote_; }

    // Layout rectangle, present on UI nodes.
    bool HasLayout() const { return layout_ != nullptr; }
    // Whether the node takes part in UI layout (it has a layout rectangle or is the root of a UI tree, a
    // canvas); any other node is a scene object, drawn through the camera.
    bool IsUi() const;
    const RectLayout* Layout() const { return layout_.get(); }
    // The layout rectangle, created with its defaults when the node had none.
    RectLayout& EditLayout();
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    // The rectangle on screen in pixels, and pixels per layout unit, as of the last layout pass.
    const Rect& ScreenRect() const { return screenRect_; }
    // How far beyond the screen rectangle its components draw (pixels; see Component::DrawnOverhang).
    float DrawnOverhang() const;
    float UnitScale() const { return unitScale_; }
    // Set by the layout pass.
    // A shown node that moves or changes size marks where it was and where it is as changed, and marks its
    // followers. The top of a world group (a scene object hung under a UI node) is drawn where that node
    // lies: when it moves the group is marked where it was drawn and where it goes.
    void SetScreenRect(const Rect& rect, float unitScale);
    // `follower` shows something that depends on this node's place or size (a scroll bar's thumb on its
    // list's content): whenever this node moves or changes size, the follower is marked changed too.
    void AddFollower(Node& follower);
    // The current size in layout units.
    Vec2 LayoutSize() const;
    // Where a press reaches this node, in screen pixels: its rectangle, grown by the layout pass to a
    // finger's size for a control that is drawn smaller.
    const Rect& TouchRect() const { return touchRect_; }
    void SetTouchRect(const Rect& rect) { touchRect_ = rect; }
    // What the layout pass noted of the node when it last laid it out, so that it lays out again only what
    // changed since: the subtree's change count then (kNever: not laid out yet) and what made the node
    // count for touch.
    struct LaidOut {
        static constexpr uint64_t kNever = ~uint64_t{0};
        uint64_t changes = kNever;
        uint8_t touch = 0;
    };
    LaidOut& LayoutNote() { return laidOut_; }

    // Counts of the marked changes to what the node shows: its own (the node itself was marked), and its
    // subtree's (the node or anything below it was marked, moved or resized). A picture of the subtree kept
    // between frames stays right while the subtree's count and its ancestors' own counts stay the same.
    uint64_t OwnChanges() const { return ownChanges_; }
    uint64_t SubtreeChanges() const { return subtreeChanges_; }
    // Counts a change of this node (the scene does so for every node it is told changed).
    void CountChange();

    // Components.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // The first component that is a T (a base type finds a derived component). The answer, found or not,
    // is kept per type until the node's components change, so that asking every frame costs a short scan.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    // Calls f(T&) for each of this node's components that is a T, in order.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        const ComponentLookup& found = Lookup<T>();
        if (!found.first) return;
        if (!found.more) {
            f(*static_cast<T*>(found.first));
            return;
        }
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    // `c`, one of this node's components, as a T or nullptr: what dynamic_cast<T*>(c) gives, answered from
    // the kept lookup, for loops over Components() that look for one type among the others.
    template <class T>
    T* ComponentAs(const Component* c) const {
        const ComponentLookup& found = Lookup<T>();
        if (!found.first) return nullptr;
        if (found.more) return dynamic_cast<T*>(const_cast<Component*>(c));
        T* t = static_cast<T*>(found.first);
        return static_cast<const Component*>(t) == c ? t : nullptr;
    }
    // This node's component of type T, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // Components of type T in this subtree, pre-order; inactive nodes only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectPreOrder<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destruction happens at the end of the frame; until then the node stays in place.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The scene this node is attached to, or nullptr while detached.
    Scene* GetScene() const { return scene_; }

private:
    friend class Scene;
    template <class T>
    void CollectPreOrder(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        for (auto& child : children_) child->CollectPreOrder(out, includeInactive);
    }

    // A kept answer to "which component is a T": the first one, and whether there are others.
    struct ComponentLookup {
        const void* type;  // one address per T
        void* first;       // the T* itself, so a cast back needs no offset
        bool more;
    };
    template <class T>
    static inline const char kLookupKey = 0;
    template <class T>
    const ComponentLookup& Lookup() const {
        const void* type = &kLookupKey<T>;
        for (const ComponentLookup& l : lookups_)
            if (l.type == type) return l;
        ComponentLookup l{type, nullptr, false};
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) {
                if (l.first) {
                    l.more = true;
                    break;
                }
                l.first = const_cast<std::remove_const_t<T>*>(t);
            }
        return lookups_.emplace_back(l);
    }
    // The components changed: every kept answer is forgotten, and places count as changed (a component
    // may fit the node into its window, or make it a UI root).
    void ComponentsChanged() {
        lookups_.clear();
        uiRoot_ = -1;
        ++placeChanges_;
    }
    std::unique_ptr<Node> Detach();
    void AttachTo(Node* parent, std::unique_ptr<Node> self, size_t index);
    void SetSceneRecursive(Scene* scene);
    void RefreshActive();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<ComponentLookup> lookups_;
    mutable int8_t uiRoot_ = -1;  // whether a component makes it a UI root; -1: not looked at since they changed
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectLayout> layout_;
    Rect screenRect_{};
    Rect touchRect_{};
    float unitScale_ = 1;
    uint64_t ownChanges_ = 0;
    uint64_t subtreeChanges_ = 0;
    std::unique_ptr<std::vector<Ref<Node>>> followers_;  // few nodes have any
    mutable KeptPlace keptPlace_;
    mutable DrawNote drawNote_;
    static inline uint64_t placeChanges_ = 0;
    LaidOut laidOut_;
};

}  // namespace platform
