#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

// Creates, loads, copies and empties scene nodes with one convention: the new node sits at local
// position (0, 0, 0); a created node has unit scale, a loaded or copied one its source's scale.
namespace SceneNodeUtil {
// A new empty node under `parent` (nullptr: the scene root).
platform::Node* Create(const std::string& name, platform::Node* parent);
// An instance of the template at `path` under `parent`; nullptr (and an error line) when it is missing.
platform::Node* Load(std::string_view path, platform::Node* parent);
// As Load; a UI instance also gets the template's anchored position and size.
platform::Node* LoadWithLayout(std::string_view path, platform::Node* parent);
// An instance of a live node under `parent`.
platform::Node* Copy(const platform::Node& node, platform::Node* parent);
// Every T on the node and its descendants, each child's subtree in order first, then the node itself.
template <class T>
std::vector<T*> CollectInSubtree(platform::Node& node) {
    std::vector<T*> out;
    auto visit = [&out](auto& self, platform::Node& n) -> void {
        for (auto& child : n.Children()) self(self, *child);
        for (auto& c : n.Components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    };
    visit(visit, node);
    return out;
}
// Shows or hides a node that a template may not have (nullptr: nothing happens).
inline void SetActive(platform::Node* node, bool active) {
    if (node) node->SetActive(active);
}
// Shows or hides the node of a component that a template may not have.
inline void SetActive(platform::Component* c, bool active) {
    if (c) c->GetNode()->SetActive(active);
}
// Destroys every direct child of `node` at the end of the frame; the node stays.
void DestroyAllChildren(platform::Node& node);
}  // namespace SceneNodeUtil
