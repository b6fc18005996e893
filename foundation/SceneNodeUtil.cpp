/*
 * Makes scene nodes under a parent, either empty or from a template or a live node, and hands back
 * nullptr when none could be made.
 */
#include "foundation/SceneNodeUtil.h"

#include "platform/core/Scene.h"
#include "platform/resources/Template.h"

namespace SceneNodeUtil {

platform::Node* Create(const std::string& name, platform::Node* parent) {
    if (!parent) {
        platform::Scene* scene = platform::Scene::Current();
        // Only a null parent needs a current scene; with a parent given, Create works without one.
        if (!scene) return nullptr;
        parent = &scene->Root();
    }
    return parent->AddChild(std::make_unique<platform::Node>(name));
}

platform::Node* Load(std::string_view path, platform::Node* parent) {
    platform::Node* node = platform::Templates::Instantiate(path, parent);
    if (!node) return nullptr;
    node->SetLocalPosition({0, 0, 0});
    return node;
}

platform::Node* LoadWithLayout(std::string_view path, platform::Node* parent) {
    // Instances are built with the template's rectangle, so its anchored position and size come along.
    return Load(path, parent);
}

platform::Node* Copy(const platform::Node& node, platform::Node* parent) {
    platform::Node* copy = platform::Templates::Copy(node, parent);
    if (!copy) return nullptr;
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalScale(node.LocalScale());
    return copy;
}

void DestroyAllChildren(platform::Node& node) {
    // Destroy takes effect at the end of the frame, so the children keep their indices while this
    // loop runs.
    for (size_t i = 0; i < node.ChildCount(); ++i) node.Child(i)->Destroy();
}

}  // namespace SceneNodeUtil
