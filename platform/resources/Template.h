#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

// A parsed template: a node tree as JSON, with its resource path.
struct Template {
    std::string path;
    std::string rootName;  // the last part of the path: an instance's root is named after its template
    nlohmann::json root;
};

// Where a node was built from, so that a live node can be copied.
struct TemplateOrigin {
    std::shared_ptr<const Template> source;
    const nlohmann::json* json = nullptr;
    std::string pathInTemplate;  // from the template's root; "" for the root
    Ref<Node> instanceRoot;
};

// A button's (or toggle's) call: a named handler on a target component, with its template argument.
struct BoundHandler {
    Ref<Component> target;
    const Handler* handler = nullptr;
    nlohmann::json arg;
    std::string name;  // "Type.Handler", for the dump
    explicit operator bool() const { return handler && target; }
    // Calls the handler; `value` replaces the template argument when given (a toggle's new state).
    void Invoke(const nlohmann::json* value = nullptr) const;
};

// What a component's Read sees: its fields, and references resolved inside the template.
class TemplateReader {
public:
    struct Scope;
    TemplateReader(const nlohmann::json& fields, Node& self, const Scope& scope);
    // Fields that an including template changed ("set"): their paths resolve in that template.
    struct Layer {
        const nlohmann::json* changes;
        const Scope* scope;
    };
    void SetLayers(const std::vector<Layer>* layers) { layers_ = layers; }

    const nlohmann::json& Fields() const { return fields_; }
    bool Has(const char* key) const { return fields_.contains(key); }
    Node& Self() const { return self_; }

    void Get(const char* key, bool& out);
    void Get(const char* key, int& out);
    void Get(const char* key, float& out);
    void Get(const char* key, double& out);
    void Get(const char* key, std::string& out);
    void Get(const char* key, Vec2& out);
    void Get(const char* key, Vec3& out);
    void Get(const char* key, Color& out);
    void Get(const char* key, std::vector<Color>& out);
    void Get(const char* key, std::vector<int>& out);
    void Get(const char* key, std::vector<float>& out);
    void Get(const char* key, std::vector<std::string>& out);
    // A node by its path from the template's root ("Panel/closeBtn"); absent key leaves `out` alone.
    void Ref(const char* key, Node*& out);
    void Ref(const char* key, platform::Ref<Node>& out);
    void Refs(const char* key, std::vector<Node*>& out);
    // A component on the node at the path.
    template <class C>
    void Ref(const char* key, C*& out) {
        Node* n = nullptr;
        Ref(key, n);
        if (!n) return;
        out = n->GetComponent<C>();
        if (!out) Fail(std::string("field '") + key + "' names a node without the wanted component");
    }
    template <class C>
    void Refs(const char* key, std::vector<C*>& out) {
        std::vector<Node*> nodes;
        Refs(key, nodes);
        out.clear();
        for (Node* n : nodes) {
            C* c = n->GetComponent<C>();
            if (!c) Fail(std::string("field '") + key + "' names a node without the wanted component");
            out.push_back(c);
        }
    }
    // A node by its path from the template's root (for fields that hold paths inside larger values).
    Node* Find(const std::string& path) { return Resolve(path, scope_); }
    // A handler: "Type.Handler", or {"call": "Type.Handler", "arg": value, "target": "path"}.
    void Bind(const char* key, BoundHandler& out);

    // Reports a fault; the whole template then fails to load.
    void Fail(std::string message);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    static Node* Resolve(const std::string& path, const Scope& scope);
    // The scope that the paths of this field are written in.
    const Scope& ScopeOf(const char* key) const;
    const nlohmann::json* Field(const char* key);
    const nlohmann::json& fields_;
    Node& self_;
    const Scope& scope_;
    const std::vector<Layer>* layers_ = nullptr;
    std::string error_;
};

namespace Templates {
// The template at a resource path, parsed once and cached. nullptr when absent; when it is not JSON,
// nullptr and `error` says why.
std::shared_ptr<const Template> Load(std::string_view resourcePath, std::string* error = nullptr);
bool Exists(std::string_view resourcePath);
// Builds an instance and attaches it under `parent` (nullptr: the scene root). On a fault (unknown
// component, broken reference) logs one line naming the template and the fault and returns nullptr.
Node* Instantiate(const std::shared_ptr<const Template>& tmpl, Node* parent);
// Loads and instantiates; a missing template is logged too.
Node* Instantiate(std::string_view resourcePath, Node* parent);
// Builds a fresh copy of a node that came from a template, under `parent`, with the source's current
// name, activity, transform and layout. References to nodes outside the copied subtree still point at the
// originals. nullptr (and a log line) for a node that was not built from a template.
Node* Copy(const Node& source, Node* parent);
// Forgets cached templates (tests that write templates on the fly).
void ClearCache();
// A template from JSON text, not cached (tests).
std::shared_ptr<const Template> FromJson(std::string path, nlohmann::json root);
}  // namespace Templates

}  // namespace platform
