#pragma once
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/resources/Template.h"

namespace platform {

// Where the paths of a template being built resolve (inside the template loader only).
struct TemplateReader::Scope {
    std::shared_ptr<const Template> tmpl;
    Node* root = nullptr;          // the instance root of this template (or included template)
    Node* attachParent = nullptr;  // where the finished build goes; handler targets may live above it
    // Copies: paths under `copyPrefix` resolve inside `copyRoot`, all others in the original instance.
    Node* copyRoot = nullptr;
    std::string copyPrefix;
    platform::Ref<Node> originalRoot;
};

}  // namespace platform
