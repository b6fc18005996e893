/*
 * Gives a component typed access to its template fields and turns path fields into nodes. Lookups
 * return nothing for an absent key, which leaves the component's default standing, while a bad
 * value goes through Fail. The value comes from the fields; the layers only decide which scope its
 * paths resolve in.
 */
#include "platform/resources/TemplateReader.h"

#include <fmt/format.h>

#include "platform/resources/TemplateScope.h"

namespace platform {

using nlohmann::json;

TemplateReader::TemplateReader(const json& fields, Node& self, const Scope& scope)
    : fields_(fields), self_(self), scope_(scope) {}

void TemplateReader::Fail(std::string message) {
    // The first fault wins; later ones are often just its consequences.
    if (error_.empty()) error_ = std::move(message);
}

const json* TemplateReader::Field(const char* key) {
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

Node* TemplateReader::Resolve(const std::string& path, const Scope& scope) {
    // In a copy the text is an "@N" token and not a path, so it must not reach Find.
    if (scope.copy) return scope.copy->Resolve(path, scope.root);
    return scope.root ? scope.root->Find(path) : nullptr;
}

const TemplateReader::Scope& TemplateReader::ScopeOf(const char* key) const {
    if (layers_)
        for (auto it = layers_->rbegin(); it != layers_->rend(); ++it)
            if (it->changes->contains(key)) return *it->scope;
    return scope_;
}

void TemplateReader::Ref(const char* key, Node*& out) {
    const json* v = Field(key);
    if (!v || v->is_null()) return;
    if (!v->is_string()) return Fail(fmt::format("field '{}' is not a path", key));
    Node* n = Resolve(v->get<std::string>(), ScopeOf(key));
    if (!n) return Fail(fmt::format("field '{}' names missing node '{}'", key, v->get<std::string>()));
    out = n;
}

void TemplateReader::Ref(const char* key, platform::Ref<Node>& out) {
    // Going through a local pointer leaves `out` untouched when the key is absent, null or faulty.
    Node* n = nullptr;
    Ref(key, n);
    if (n) out = n;
}

void TemplateReader::Refs(const char* key, std::vector<Node*>& out) {
    const json* v = Field(key);
    if (!v) return;
    if (!v->is_array()) return Fail(fmt::format("field '{}' is not a list of paths", key));
    // From here the default list is gone, and a bad element leaves `out` holding only the nodes
    // before it.
    out.clear();
    for (auto& e : *v) {
        Node* n = e.is_string() ? Resolve(e.get<std::string>(), ScopeOf(key)) : nullptr;
        if (!n) return Fail(fmt::format("field '{}' names missing node {}", key, e.dump()));
        out.push_back(n);
    }
}

}  // namespace platform
