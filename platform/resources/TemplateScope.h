#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/resources/Template.h"

namespace platform {

// The nodes that the fields of a copy name. TemplateWriter writes each as "@N"; the copy's reader turns
// it into the copied node when the original lies inside the copied subtree (found by its child indices
// from the subtree's root), otherwise into the original itself.
struct TemplateCopyRefs {
    const Node* sourceRoot = nullptr;
    struct Entry {
        platform::Ref<Node> original;
        bool inside = false;
        bool lost = false;                 // inside, but being destroyed: it has no copy
        std::vector<size_t> childIndices;  // from the source root, when inside
    };
    std::vector<Entry> entries;
    std::unordered_map<const Node*, size_t> byNode;

    std::string Token(const Node& node);
    // False for a node of the subtree that is being destroyed (references to it are left out).
    bool Copied(const Node& node);
    Node* Resolve(std::string_view token, Node* copyRoot) const;
};

// A live node as a template: its own fields, each component's fields as its Write gives them, and its
// children (not those being destroyed); references are written through `refs`. `error` names a component
// that templates can't make.
nlohmann::json WriteTemplate(const Node& node, TemplateCopyRefs& refs, std::string& error);

// Where the paths of a template being built resolve (inside the template loader only).
struct TemplateReader::Scope {
    std::shared_ptr<const Template> tmpl;
    Node* root = nullptr;          // the instance root of this template (or included template)
    Node* attachParent = nullptr;  // where the finished build goes; handler targets may live above it
    const TemplateCopyRefs* copy = nullptr;  // a copy of a live node: paths are its "@N" references
};

}  // namespace platform
