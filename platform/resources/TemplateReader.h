#pragma once
#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/TemplateBinding.h"
#include "platform/resources/TemplateFields.h"

namespace platform {

// What a component's Read sees: its fields, and references resolved inside the template.
class TemplateReader {
public:
    struct Scope;  // where paths resolve: see TemplateScope.h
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

    // A field of any type that has a FieldFormat (numbers, texts, bools, Vec2, Vec3, Color and lists
    // of them); an absent key leaves `out` alone, one of another shape fails the template.
    template <class T>
    void Get(const char* key, T& out) {
        const nlohmann::json* v = Field(key);
        if (v && !FieldFormat<T>::Read(*v, out)) Fail(WrongShape<T>(key));
    }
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
    template <class T>
    static std::string WrongShape(const char* key) {
        return fmt::format("field '{}' is not {}", key, FieldExpected<T>::One());
    }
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

}  // namespace platform
