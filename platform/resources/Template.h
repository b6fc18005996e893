#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/resources/TemplateReader.h"
#include "platform/resources/TemplateWriter.h"

// Templates: node trees written as JSON under assets/. The work is split by job: TemplateFields (how a
// field of each type is written), TemplateReader (what a component's Read sees), TemplateBinding
// (handlers that buttons call), TemplateWriter (a live node's fields written back, for copies),
// TemplateBuilder.cpp (nodes from JSON, with includes and "set"; copies), and
// TemplateCache.cpp (loading and caching the files).
namespace platform {

// A parsed template: a node tree as JSON, with its resource path.
struct Template {
    std::string path;
    std::string rootName;  // the last part of the path: an instance's root is named after its template
    nlohmann::json root;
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
// Builds a fresh copy of a live node under `parent` (nullptr: the scene root): its current name, activity,
// transform and layout, its children (not those being destroyed) and every component with the current
// values of its template fields (each component's Write, read back by its Read). References to nodes
// inside the copied subtree point at their copies, others at the originals. A node with a component of an
// unregistered type is not copied: nullptr and one error line.
Node* Copy(const Node& source, Node* parent);
// Forgets cached templates (tests that write templates on the fly).
void ClearCache();
// A template from JSON text, not cached (tests).
std::shared_ptr<const Template> FromJson(std::string path, nlohmann::json root);
}  // namespace Templates

}  // namespace platform
