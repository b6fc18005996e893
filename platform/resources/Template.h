#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/resources/TemplateReader.h"

// Templates: node trees written as JSON under assets/. The work is split by job: TemplateFields (how a
// field of each type is written), TemplateReader (what a component's Read sees), TemplateBinding
// (handlers that buttons call), TemplateBuilder.cpp (nodes from JSON, with includes and "set"), and
// TemplateCache.cpp (loading and caching the files).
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
