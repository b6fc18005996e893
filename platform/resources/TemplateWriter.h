#pragma once
#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/TemplateBinding.h"
#include "platform/resources/TemplateFields.h"

namespace platform {

struct TemplateCopyRefs;

// What a component's Write fills: its template fields with their current values, in the shapes that its
// Read takes. References become paths that the copy's Read resolves to the copied node when the node is
// inside the copied subtree, and to the original otherwise.
class TemplateWriter {
public:
    TemplateWriter(nlohmann::json& fields, const Node& self, TemplateCopyRefs& refs);

    const Node& Self() const { return self_; }
    // The fields written so far, for values of a shape of their own.
    nlohmann::json& Fields() { return fields_; }

    // A field of any type that has a FieldFormat.
    template <class T>
    void Set(const char* key, const T& value) {
        fields_[key] = FieldFormat<T>::Write(value);
    }
    // References; a null one writes nothing (Read then keeps its default).
    void Ref(const char* key, const Node* node);
    void Ref(const char* key, const platform::Ref<Node>& node) { Ref(key, node.Get()); }
    template <class C>
    requires std::derived_from<C, Component>
    void Ref(const char* key, const C* component) {
        if (component) Ref(key, component->GetNode());
    }
    template <class C>
    requires std::derived_from<C, Component>
    void Ref(const char* key, const platform::Ref<C>& component) {
        Ref(key, static_cast<const C*>(component.Get()));
    }
    void Refs(const char* key, const std::vector<Node*>& nodes);
    template <class C>
    requires std::derived_from<C, Component>
    void Refs(const char* key, const std::vector<C*>& components) {
        std::vector<Node*> nodes;
        for (const C* c : components) nodes.push_back(c ? c->GetNode() : nullptr);
        Refs(key, nodes);
    }
    // The path that Read's Find turns back into this node (for paths inside larger values).
    std::string Path(const Node& node);
    // A bound handler, with its argument and its target written out.
    void Bind(const char* key, const BoundHandler& handler);

private:
    nlohmann::json& fields_;
    const Node& self_;
    TemplateCopyRefs& refs_;
};

}  // namespace platform
