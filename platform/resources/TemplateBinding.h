#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

// A button's (or toggle's) call: a named handler on a target component, with its template argument.
// Templates bind it with TemplateReader::Bind.
struct BoundHandler {
    Ref<Component> target;
    const Handler* handler = nullptr;
    nlohmann::json arg;
    std::string name;  // "Type.Handler", for the dump
    explicit operator bool() const { return handler && target; }
    // Calls the handler; `value` replaces the template argument when given (a toggle's new state).
    void Invoke(const nlohmann::json* value = nullptr) const;
};

}  // namespace platform
