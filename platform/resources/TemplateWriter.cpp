/*
 * Writes a live node's references and handlers as "@N" tokens and later resolves them for the
 * copy. N is a position in `entries`, so the same TemplateCopyRefs must serve both writing and
 * reading, and entries must keep their order. A node inside the subtree is found again by child
 * indices, one outside it by its stored reference.
 */
#include "platform/resources/TemplateWriter.h"

#include <charconv>

#include "platform/resources/TemplateScope.h"

namespace platform {

using nlohmann::json;

std::string TemplateCopyRefs::Token(const Node& node) {
    // The candidate number is the next free position; if the node is already known, emplace keeps
    // its old number and no entry is added.
    auto [it, added] = byNode.emplace(&node, entries.size());
    if (added) {
        Entry e;
        e.original = const_cast<Node*>(&node);
        e.inside = sourceRoot && (&node == sourceRoot || sourceRoot->IsAncestorOf(&node));
        // Children being destroyed are not copied: count only the others, and a node among them or
        // under one has no copy.
        for (const Node* n = &node; e.inside && n != sourceRoot; n = n->Parent()) {
            if (n->IsDestroyRequested()) e.lost = true;
            size_t index = 0;
            for (auto& sibling : n->Parent()->Children()) {
                if (sibling.get() == n) break;
                if (!sibling->IsDestroyRequested()) ++index;
            }
            // The walk goes upwards, so each index is put in front to make the list read from the
            // root down. With children A (being destroyed), B and C, C gets index 1, and its
            // second child gets {1, 1}.
            e.childIndices.insert(e.childIndices.begin(), index);
        }
        entries.push_back(std::move(e));
    }
    std::string token = "@";
    token += std::to_string(it->second);
    return token;
}

bool TemplateCopyRefs::Copied(const Node& node) {
    // Called for its side effect: it makes sure the entry exists before the lookup below.
    Token(node);
    return !entries[byNode[&node]].lost;
}

Node* TemplateCopyRefs::Resolve(std::string_view token, Node* copyRoot) const {
    size_t index = 0;
    if (token.size() < 2 || token[0] != '@') return nullptr;
    auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), index);
    // The digits must fill the whole token: "@12" is accepted, "@1x" is not.
    if (ec != std::errc() || end != token.data() + token.size() || index >= entries.size()) return nullptr;
    const Entry& e = entries[index];
    if (!e.inside) return e.original.Get();
    if (e.lost) return nullptr;
    // The source root has no indices, so it resolves to `copyRoot` itself. For deeper nodes the
    // copy's children must already exist, in the order of the originals.
    Node* n = copyRoot;
    for (size_t i : e.childIndices) {
        if (!n || i >= n->ChildCount()) return nullptr;
        n = n->Child(i);
    }
    return n;
}

TemplateWriter::TemplateWriter(json& fields, const Node& self, TemplateCopyRefs& refs)
    : fields_(fields), self_(self), refs_(refs) {}

void TemplateWriter::Ref(const char* key, const Node* node) {
    if (node && refs_.Copied(*node)) fields_[key] = Path(*node);
}

void TemplateWriter::Refs(const char* key, const std::vector<Node*>& nodes) {
    json list = json::array();
    // Null and lost nodes are dropped, so later ones move up. The list is written even when empty,
    // which makes the copy's Refs clear its default.
    for (const Node* n : nodes)
        if (n && refs_.Copied(*n)) list.push_back(Path(*n));
    fields_[key] = std::move(list);
}

std::string TemplateWriter::Path(const Node& node) {
    return refs_.Token(node);
}

void TemplateWriter::Bind(const char* key, const BoundHandler& handler) {
    Component* target = handler.target.Get();
    if (!handler.handler || !target || handler.name.empty()) return;
    json call = {{"call", handler.name}, {"target", Path(*target->GetNode())}};
    // A null argument is left out instead of being written as null.
    if (!handler.arg.is_null()) call["arg"] = handler.arg;
    fields_[key] = std::move(call);
}

}  // namespace platform
